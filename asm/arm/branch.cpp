// Branches: b and bl to a PC-relative word offset, bx to a register, and swi
// with its 24-bit comment field.
#include "arm/arm_encoders.h"
#include "arm/instruction_output.h"
#include "arm/operands.h"
#include "core/diag.h"
#include "isa/arm_bits.h"
#include "isa/arm_fields.h"

namespace pkt {

namespace {

constexpr std::int32_t WordBytes = 4;

}  // namespace

void encode_branch(ArmInstruction& in) {
  evaluate_operand(&in.p);
  const OperandValue distance = arm_pc_offset();
  if (distance.known) {
    const ArmField f = branch_field(distance.value / WordBytes);
    if (!f.ok()) report_field_fault("Branch (%l bytes) is out of range", distance.value);
    in.word |= f.bits;
  } else {
    divide_by_word();
    defer_field(&in.patch, PatchType::ArmBranch);
  }
  finish_arm_instruction(in);
}

void encode_branch_exchange(ArmInstruction& in) {
  parse_register_at(in, ArmRm);
  finish_arm_instruction(in);
}

void encode_software_interrupt(ArmInstruction& in) {
  place_field(in, evaluate_operand(&in.p), PatchType::Unsigned24, swi_comment_field);
  finish_arm_instruction(in);
}

}  // namespace pkt
