// The condition suffix after a mnemonic.
#include "arm/operands.h"
#include "isa/conditions.h"

namespace pkt {

const std::uint8_t* parse_condition(const std::uint8_t* p, std::uint32_t* word) {
  // The second letter is read only after a first one, so the line end is never passed.
  const int code = p[0] >= 'a' && p[0] <= 'z' ? condition_code(p[0], p[1]) : -1;
  if (code < 0) {
    *word |= ConditionAlways << ConditionShift;
    return p;
  }
  *word |= static_cast<std::uint32_t>(code) << ConditionShift;
  return p + 2;
}

}  // namespace pkt
