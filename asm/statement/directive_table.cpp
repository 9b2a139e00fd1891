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

}  // namespace

const Directive* match_directive(const std::uint8_t* op, const std::uint8_t** operands) {
  const Table& t = table();
  for (std::size_t i = t.first[*op]; i < t.end[*op]; ++i) {
    const Directive& d = t.rows[i];
    const std::size_t n = t.lengths[i];
    // The first characters agree; most rows differ at the second.
    if (n > 1 && op[1] != static_cast<std::uint8_t>(d.keyword[1])) continue;
    if (std::strncmp(reinterpret_cast<const char*>(op), d.keyword, n) != 0) continue;
    if (keyword_ends(op + n, d.operands, operands)) return &d;
  }
  return nullptr;
}

}  // namespace pkt
