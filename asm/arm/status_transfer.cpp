// Status register transfers: mrs reads cpsr or spsr whole; msr writes both
// fields from a register, or the flags field alone from a register or an
// immediate.
#include "arm/arm_encoders.h"
#include "arm/instruction_output.h"
#include "arm/operands.h"
#include "core/diag.h"
#include "isa/arm_bits.h"

namespace pkt {

namespace {

constexpr std::uint32_t PsrFields = PsrControl | PsrFlags;

std::uint32_t spsr_bit(std::uint32_t psr) { return psr & PsrSpsr ? ArmSpsrBit : 0; }

}  // namespace

void encode_mrs(ArmInstruction& in) {
  parse_register_at(in, ArmRd);
  expect_comma(&in.p);
  const std::uint32_t psr = parse_psr_name(&in.p);
  if (psr & PsrFields) error_and_recover("_flg cannot be specified for opcode mrs");
  in.word |= spsr_bit(psr);
  finish_arm_instruction(in);
}

void encode_msr(ArmInstruction& in) {
  const std::uint32_t psr = parse_psr_name(&in.p);
  in.word |= spsr_bit(psr);
  expect_comma(&in.p);
  if ((psr & PsrFields) == PsrFlags && skip_char(&in.p, '#')) {
    parse_immediate_operand2(in);
  } else {
    if ((psr & PsrFields) != PsrFlags) in.word |= ArmPsrControlBit;
    parse_register_at(in, ArmRm);
  }
  finish_arm_instruction(in);
}

}  // namespace pkt
