// The condition table and the two-letter lookup built from it at compile time.
#include "isa/conditions.h"

#include <array>

namespace pkt {

namespace {

struct ConditionName {
  char text[3];
  int code;
};

// In encoding order, then the aliases.
constexpr ConditionName ConditionTable[] = {
    {"eq", 0}, {"ne", 1},  {"cs", 2},  {"cc", 3},  {"mi", 4},  {"pl", 5},  {"vs", 6},  {"vc", 7}, {"hi", 8},
    {"ls", 9}, {"ge", 10}, {"lt", 11}, {"gt", 12}, {"le", 13}, {"al", 14}, {"nv", 15}, {"hs", 2}, {"lo", 3},
};

constexpr int Letters = 26;
constexpr int LastBranchCondition = 13;  // le: al and nv make no conditional branch

constexpr int slot(char a, char b) { return (a - 'a') * Letters + (b - 'a'); }

// Every pair of lower-case letters, with the code it spells or -1.
constexpr std::array<std::int8_t, Letters * Letters> build_lookup() {
  std::array<std::int8_t, Letters * Letters> codes{};
  for (auto& c : codes) c = -1;
  for (const ConditionName& c : ConditionTable)
    codes[slot(c.text[0], c.text[1])] = static_cast<std::int8_t>(c.code);
  return codes;
}

constexpr auto Lookup = build_lookup();

bool lower_letter(std::uint8_t c) { return c >= 'a' && c <= 'z'; }

}  // namespace

int branch_condition_code(std::uint8_t a, std::uint8_t b) {
  const int code = condition_code(a, b);
  if (code < 0 || code > LastBranchCondition) return -1;
  const ConditionName& spelled = ConditionTable[code];
  return spelled.text[0] == a && spelled.text[1] == b ? code : -1;  // not an alias
}

int condition_code(std::uint8_t a, std::uint8_t b) {
  if (!lower_letter(a) || !lower_letter(b)) return -1;
  return Lookup[slot(static_cast<char>(a), static_cast<char>(b))];
}

}  // namespace pkt
