// The address pseudo-instructions: adr as one ADD or SUB from pc, adrl as one
// or two, with the distance to the label as rotated immediates.
#include "arm/arm_encoders.h"
#include "arm/instruction_output.h"
#include "arm/operands.h"
#include "core/diag.h"
#include "isa/arm_bits.h"
#include "isa/arm_fields.h"

namespace pkt {

namespace {

// Rd, then the distance from pc to the label.
OperandValue read_target(ArmInstruction& in) {
  parse_register_at(in, ArmRd);
  expect_comma(&in.p);
  evaluate_operand(&in.p);
  return arm_pc_offset();
}

// The second word adds to the first word's result: Rn becomes Rd.
std::uint32_t second_word(std::uint32_t first) {
  const std::uint32_t rd = first >> ArmRd & ArmRegisterMask;
  return (first & ~(ArmRegisterMask << ArmRn)) | rd << ArmRn;
}

}  // namespace

void encode_adr(ArmInstruction& in) {
  place_field(in, read_target(in), PatchType::ArmAdr, adr_field);
  finish_arm_instruction(in);
}

void encode_adrl(ArmInstruction& in) {
  const OperandValue distance = read_target(in);
  if (*in.p) err_chars_at_end();
  ArmAddressFields fields{2, 0, 0, {}};
  if (distance.known) {
    fields = adrl_fields(distance.value, true);
    if (fields.words == 0) report_field_fault(fields.fault.message, fields.fault.arg);
  } else {
    defer_field(&in.patch, PatchType::ArmAdrl);
  }
  queue_pending_patch(in.patch);
  emit_arm_word(in.word | fields.first);
  if (fields.words == 2) emit_arm_word(second_word(in.word) | fields.second);
}

}  // namespace pkt
