// The keyword-end rules of the directive matcher.
#include "statement/keyword.h"

#include "core/diag.h"
#include "input/lexical.h"

namespace pkt {

namespace {
// A lone terminator, so a keyword without operands gets an empty field even when text follows its
// blank.
const std::uint8_t EmptyField[1] = {0};
}

bool keyword_ends(const std::uint8_t* p, OperandRule rule, const std::uint8_t** operands) {
  if (*p == ' ') {
    *operands = rule == OperandRule::None ? EmptyField : p + 1;
    return true;
  }
  if (*p == 0) {
    if (rule == OperandRule::Required) err_end_of_line();
    *operands = p;
    return true;
  }
  // Under the other rules such a character is merely a mismatch, and the matcher tries its next
  // row.
  if (rule == OperandRule::None && !continues_name(*p)) err_opcode_not_recognised();
  return false;
}

}  // namespace pkt
