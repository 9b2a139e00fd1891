// Block data transfers, ldm and stm: Rn with optional write-back, the register
// list and the optional ^ (user bank, or restore cpsr with pc).
#include "arm/arm_encoders.h"
#include "arm/instruction_output.h"
#include "arm/operands.h"
#include "isa/arm_bits.h"

namespace pkt {

void encode_block_transfer(ArmInstruction& in) {
  parse_register_at(in, ArmRn);
  if (skip_char(&in.p, '!')) in.word |= ArmWriteBackBit;
  expect_comma(&in.p);
  in.word |= parse_register_list(&in.p);
  if (skip_char(&in.p, '^')) in.word |= ArmUserBankBit;
  finish_arm_instruction(in);
}

}  // namespace pkt
