// The directive table and the directive matcher. Keywords are matched in lower
// case against the opcode field; the keyword-end rules tell a keyword from a
// longer name that merely begins like one.
#include "statement/directive_table.h"

#include <array>
#include <cstring>
#include <iterator>

#include "directives/directive_handlers.h"

namespace pkt {

namespace {

using enum OperandRule;

// Sorted by keyword, so that the keywords of one first character are adjacent.
// 'equr' is recognised here until the instruction matchers, which own it, exist.
const Directive Directives[] = {
    {"=", Required, true, directive_set},
    {"alias", Required, true, directive_alias},
    {"disable", Required, false, directive_disable},
    {"end", Optional, false, directive_end},
    {"equ", Required, true, directive_equ},
    {"equr", Required, true, directive_equr},
    {"equs", Required, true, directive_equs},
    {"fail", None, false, directive_fail},
    {"global", Required, false, directive_global},
    {"include", Required, false, directive_include},
    {"inform", Required, false, directive_inform},
    {"list", Optional, false, directive_list},
    {"modend", None, false, directive_modend},
    {"module", None, false, directive_module},
    {"nolist", None, false, directive_nolist},
    {"opt", Required, false, directive_opt},
    {"popo", None, false, directive_popo},
    {"popp", Required, false, directive_popp},
    {"public", Required, false, directive_public},
    {"pusho", None, false, directive_pusho},
    {"pushp", Required, false, directive_pushp},
    {"radix", Required, false, directive_radix},
    {"set", Required, true, directive_set},
    {"substr", Required, true, directive_substr},
    {"xdef", Required, false, directive_xdef},
    {"xref", Required, false, directive_xref},
};

struct Range {
  std::uint8_t first = 0, end = 0;
};

// For each first character, the entries of the table that start with it.
std::array<Range, 256> build_index() {
  std::array<Range, 256> index{};
  for (std::size_t i = std::size(Directives); i-- > 0;) {
    Range& r = index[static_cast<std::uint8_t>(Directives[i].keyword[0])];
    if (r.end == 0) r.end = static_cast<std::uint8_t>(i + 1);
    r.first = static_cast<std::uint8_t>(i);
  }
  return index;
}

const std::array<Range, 256> Index = build_index();

}  // namespace

const Directive* match_directive(const std::uint8_t* op, const std::uint8_t** operands) {
  Range r = Index[*op];
  for (std::size_t i = r.first; i < r.end; ++i) {
    const Directive& d = Directives[i];
    std::size_t n = std::strlen(d.keyword);
    if (std::strncmp(reinterpret_cast<const char*>(op), d.keyword, n) != 0) continue;
    if (keyword_ends(op + n, d.operands, operands)) return &d;
  }
  return nullptr;
}

}  // namespace pkt
