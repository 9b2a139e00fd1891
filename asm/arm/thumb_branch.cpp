// Thumb branches and other pc-relative forms: the conditional branches and b
// to a halfword distance, the two-halfword bl, bx to any register, swi with
// its 8-bit comment field, and adr (a word distance ahead of pc).
#include "arm/instruction_output.h"
#include "arm/operands.h"
#include "arm/thumb_encoders.h"
#include "core/diag.h"

namespace pkt {

namespace {

constexpr std::uint16_t BranchLinkLow = 0xF800;  // the second halfword of bl
constexpr int SecondHalfShift = 16;
constexpr std::uint32_t HalfMask = 0xFFFF;
constexpr std::uint16_t HighRmBit = 1u << 6;

// The one operand, which must be an expression (not a register or #expr).
const ThumbOperand& sole_expression(ThumbInstruction& in) {
  classify_operands(in);
  require_operands(in, 1, 1);
  if (in.ops[0].kind != OperandClass::Other) illegal_addressing_mode();
  return in.ops[0];
}

void branch_to(ThumbInstruction& in, PatchType type, ThumbField (*rule)(std::int32_t)) {
  const ThumbOperand distance = pc_relative(sole_expression(in), thumb_pc_offset);
  place_thumb_field(in, distance, type, rule);
  finish_thumb_instruction(in);
}

}  // namespace

void encode_thumb_conditional_branch(ThumbInstruction& in) {
  branch_to(in, PatchType::ThumbBranch8, branch8_field);
}

void encode_thumb_branch(ThumbInstruction& in) { branch_to(in, PatchType::ThumbBranch11, branch11_field); }

void encode_thumb_branch_link(ThumbInstruction& in) {
  const ThumbOperand distance = pc_relative(sole_expression(in), thumb_pc_offset);
  std::uint32_t bits = 0;
  if (distance.value.known) {
    const ThumbField f = branch_link_field(distance.value.value);
    if (!f.ok()) report_field_fault(f.fault.message, f.fault.arg);
    bits = f.bits;
  } else {
    in.patch = {true, PatchType::ThumbBranchLink, distance.expr_start, distance.expr_end};
  }
  queue_pending_patch(in.patch);
  emit_thumb_halfword(static_cast<std::uint16_t>(in.half | (bits & HalfMask)));
  emit_thumb_halfword(static_cast<std::uint16_t>(BranchLinkLow | bits >> SecondHalfShift));
}

void encode_thumb_branch_exchange(ThumbInstruction& in) {
  classify_operands(in);
  require_operands(in, 1, 1);
  const ThumbOperand& rm = in.ops[0];
  if (!is_register(rm)) illegal_addressing_mode();
  in.half = static_cast<std::uint16_t>(in.half | (rm.reg & LowRegisterMask) << ThumbRsField);
  if (rm.kind == OperandClass::HighRegister) in.half |= HighRmBit;
  finish_thumb_instruction(in);
}

void encode_thumb_software_interrupt(ThumbInstruction& in) {
  place_thumb_field(in, sole_expression(in), PatchType::UnsignedByte, unsigned_byte_field);
  finish_thumb_instruction(in);
}

void encode_thumb_adr(ThumbInstruction& in) {
  classify_operands(in);
  require_operands(in, 2, 2);
  const std::uint16_t rd = low_register(in.ops[0]);
  if (in.ops[1].kind != OperandClass::Other) illegal_addressing_mode();
  in.half = static_cast<std::uint16_t>(in.half | rd << ThumbRd8Field);
  place_thumb_field(in, pc_relative(in.ops[1], thumb_word_pc_offset), PatchType::ThumbWordOffset,
                    word_offset_field);
  finish_thumb_instruction(in);
}

}  // namespace pkt
