// The directive table and the directive matcher. The rows of every family are
// merged and sorted by keyword once, so that the keywords of one first
// character are adjacent; keywords are matched in lower case against the opcode
// field, and the keyword-end rules tell a keyword from a longer name that merely
// begins like one.
#include "statement/directive_table.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "arm/arm_directive_rows.h"
#include "directives/directive_rows.h"
#include "macros/macro_directive_rows.h"
#include "statement/keyword.h"

namespace pkt {

namespace {

struct Table {
  std::vector<Directive> rows;
  std::vector<std::size_t> lengths;  // of each row's keyword
  // For each first character, the rows [first, end) that start with it.
  std::array<std::size_t, 256> first{}, end{};
};

Table build_table() {
  Table t;
  for (DirectiveRows family : {directive_rows(), macro_directive_rows(), arm_directive_rows()})
    t.rows.insert(t.rows.end(), family.begin(), family.end());
  std::sort(t.rows.begin(), t.rows.end(),
            [](const Directive& a, const Directive& b) { return std::strcmp(a.keyword, b.keyword) < 0; });
  for (std::size_t i = t.rows.size(); i-- > 0;) {
    auto c = static_cast<std::uint8_t>(t.rows[i].keyword[0]);
    if (t.end[c] == 0) t.end[c] = i + 1;
    t.first[c] = i;
  }
  for (const Directive& d : t.rows) t.lengths.push_back(std::strlen(d.keyword));
  return t;
}

const Table& table() {
  static const Table t = build_table();
  return t;
}

// Whether op holds the keyword's characters from the third on (the first two
// are compared before; the 0 that ends op differs from any of them). Keywords
// are short, and a call to strncmp costs more than comparing them here.
bool rest_agrees(const std::uint8_t* op, const char* keyword, std::size_t n) {
  for (std::size_t k = 2; k < n; ++k)
    if (op[k] != static_cast<std::uint8_t>(keyword[k])) return false;
  return true;
}

}  // namespace

const Directive* match_directive(const std::uint8_t* op, const std::uint8_t** operands) {
  const Table& t = table();
  for (std::size_t i = t.first[*op]; i < t.end[*op]; ++i) {
    const Directive& d = t.rows[i];
    const std::size_t n = t.lengths[i];
    // The first characters agree; most rows differ at the second.
    if (n > 1 && (op[1] != static_cast<std::uint8_t>(d.keyword[1]) || !rest_agrees(op, d.keyword, n)))
      continue;
    if (keyword_ends(op + n, d.operands, operands)) return &d;
  }
  return nullptr;
}

}  // namespace pkt
