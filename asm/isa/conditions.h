// The ARM condition codes: the sixteen two-letter suffixes in encoding order,
// with the aliases hs (cs) and lo (cc).
#pragma once
#include <cstdint>

namespace pkt {

inline constexpr std::uint32_t ConditionAlways = 14;  // al, also the code of a missing condition
inline constexpr int ConditionShift = 28;             // the condition's place in an ARM instruction

// The code of the condition spelled a, b (lower case, compared exactly); -1
// when the two letters name none.
int condition_code(std::uint8_t a, std::uint8_t b);
// The code of a Thumb conditional branch's condition: eq to le spelled as in
// the table (not hs, lo, al or nv); -1 for any other two letters.
int branch_condition_code(std::uint8_t a, std::uint8_t b);

}  // namespace pkt
