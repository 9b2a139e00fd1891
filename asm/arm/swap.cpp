// swp and swpb: exactly Rd,Rm,[Rn].
#include <iterator>

#include "arm/arm_encoders.h"
#include "arm/instruction_output.h"
#include "arm/operands.h"
#include "core/diag.h"
#include "isa/arm_bits.h"

namespace pkt {

namespace {

// Reads the operands strictly left to right, each step moving the shared in.p, so the calls must
// stay in written order.
constexpr int SwapFields[] = {ArmRd, ArmRm};

[[noreturn]] void illegal_mode() { error_and_recover("Illegal addressing mode"); }

}  // namespace

void encode_swap(ArmInstruction& in) {
  parse_registers_at(in, SwapFields, static_cast<int>(std::size(SwapFields)));
  expect_comma(&in.p);
  if (!skip_char(&in.p, '[')) illegal_mode();
  parse_register_at(in, ArmRn);
  // An offset such as [r1,#4] stops here, since only a closing bracket may follow Rn.
  if (!skip_char(&in.p, ']')) illegal_mode();
  finish_arm_instruction(in);
}

}  // namespace pkt
