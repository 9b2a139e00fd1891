// ldr Rd,=expr in both instruction sets: a move when one instruction can make
// the value, otherwise a pc-relative load of the value's word in a literal pool.
#include "arm/arm_encoders.h"
#include "arm/instruction_output.h"
#include "arm/literal_pool.h"
#include "arm/operands.h"
#include "arm/thumb_encoders.h"
#include "core/diag.h"
#include "isa/arm_bits.h"
#include "isa/arm_fields.h"
#include "isa/conditions.h"
#include "isa/rotated_immediate.h"
#include "symbols/expr.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

constexpr std::uint32_t ArmMovImmediate = 0x03A00000;  // mov Rd,#imm (I bit and opcode)
constexpr std::uint32_t ArmMvnImmediate = 0x03E00000;  // mvn Rd,#imm
constexpr std::uint32_t ConditionMask = 0xFu << ConditionShift;
constexpr std::uint32_t ArmRdMask = ArmRegisterMask << ArmRd;
constexpr std::uint16_t ThumbMovImmediate = 0x2000;  // mov Rd,#imm8
constexpr std::uint16_t ThumbRdMask = LowRegisterMask << ThumbRd8Field;
constexpr std::uint32_t ThumbMovMax = 255;

// mov or mvn of a rotated immediate in place of the load: of the word read so
// far only the condition and Rd stay. False when neither holds the value.
bool move_instead(ArmInstruction& in, std::uint32_t v) {
  const std::uint32_t kept = in.word & (ConditionMask | ArmRdMask);
  if (auto imm = encode_rotated_immediate(v)) {
    in.word = kept | ArmMovImmediate | imm->field();
  } else if (auto inverse = encode_rotated_immediate(~v)) {
    in.word = kept | ArmMvnImmediate | inverse->field();
  } else {
    return false;
  }
  return true;
}

}  // namespace

void encode_literal_load(ArmInstruction& in) {
  skip_char(&in.p, '=');
  const OperandValue v = evaluate_operand(&in.p);
  if (*in.p) err_chars_at_end();
  if (v.known && move_instead(in, static_cast<std::uint32_t>(v.value))) return finish_arm_instruction(in);
  // The load from the pool is pre-indexed, which a user-mode transfer cannot be.
  if (in.word & ArmWriteBackBit) error_and_recover("Translate output mode not available with pre-indexing");
  literal_operand(true);
  in.word |= ArmPreIndexBit | ArmPc << ArmRn;
  place_field(in, arm_pc_offset(), PatchType::ArmOffset12, offset12_field);
  finish_arm_instruction(in);
}

void encode_thumb_literal_load(ThumbInstruction& in, const ThumbOperand& literal) {
  const OperandValue& v = literal.value;
  if (v.known && static_cast<std::uint32_t>(v.value) <= ThumbMovMax) {
    in.half = static_cast<std::uint16_t>(ThumbMovImmediate | (in.half & ThumbRdMask) | v.value);
    return finish_thumb_instruction(in);
  }
  literal_operand(false);
  const OperandValue distance = thumb_word_pc_offset();
  const ExprState& e = symbols_state().expr;
  place_thumb_field(in, {OperandClass::Other, 0, 0, distance, e.start, e.end}, PatchType::ThumbWordOffset,
                    word_offset_field);
  finish_thumb_instruction(in);
}

}  // namespace pkt
