// Single data transfers, ldr and str with their byte, translate, halfword and
// signed forms: the addressing modes (pre-indexed with optional write-back,
// post-indexed, PC-relative to a label) with an immediate or register offset.
#include "arm/arm_encoders.h"
#include "arm/instruction_output.h"
#include "arm/operands.h"
#include "core/diag.h"
#include "isa/arm_bits.h"
#include "isa/arm_fields.h"

namespace pkt {

namespace {

// How the offset of one kind of transfer is encoded.
struct OffsetForm {
  std::uint32_t immediate_bits;  // ORed in for an immediate offset
  std::uint32_t register_bits;   // ORed in for a register offset
  bool shift_allowed;            // a register offset may be shifted
  PatchType patch;
  ArmField (*field)(std::int32_t);
};

constexpr OffsetForm WordOffset{0, ArmImmediateBit, true, PatchType::ArmOffset12, offset12_field};
constexpr OffsetForm HalfwordOffset{ArmByteBit, 0, false, PatchType::ArmOffset8, offset8_field};

[[noreturn]] void missing_bracket() { error_and_recover("Missing or misplaced ']'"); }
[[noreturn]] void translate_error() {
  error_and_recover("Translate output mode not available with pre-indexing");
}
[[noreturn]] void illegal_mode() { error_and_recover("Illegal addressing mode"); }

// '#expr', or a register with an optional sign (and shift, where allowed).
void read_offset(ArmInstruction& in, const OffsetForm& form) {
  if (skip_char(&in.p, '#')) {
    in.word |= form.immediate_bits;
    return place_field(in, evaluate_operand(&in.p), form.patch, form.field);
  }
  in.word |= form.register_bits;
  if (!skip_char(&in.p, '-')) {
    skip_char(&in.p, '+');
    in.word |= ArmUpBit;
  }
  parse_register_at(in, ArmRm);
  if (!form.shift_allowed) return;
  parse_shift(in);
  if (in.word & ArmShiftByRegisterBit) error_and_recover("Shift must be by immediate value");
}

// A label: pre-indexed from pc with the distance as an immediate offset.
void read_pc_relative(ArmInstruction& in, const OffsetForm& form) {
  in.word |= ArmPreIndexBit | ArmPc << ArmRn | form.immediate_bits;
  evaluate_operand(&in.p);
  place_field(in, arm_pc_offset(), form.patch, form.field);
}

// The address after Rd. With translate (the t suffix) only the post-indexed
// forms exist; a bare [Rn] is then post-indexed with offset 0.
void read_address(ArmInstruction& in, const OffsetForm& form, bool translate) {
  if (!skip_char(&in.p, '[')) {
    if (translate) translate_error();
    return read_pc_relative(in, form);
  }
  parse_register_at(in, ArmRn);
  if (skip_char(&in.p, ']')) {
    if (skip_char(&in.p, ',')) return read_offset(in, form);
    in.word |= form.immediate_bits | ArmUpBit | (translate ? 0 : ArmPreIndexBit);
    return;
  }
  if (!skip_char(&in.p, ',')) missing_bracket();
  if (translate) translate_error();
  in.word |= ArmPreIndexBit;
  read_offset(in, form);
  if (!skip_char(&in.p, ']')) missing_bracket();
  if (skip_char(&in.p, '!')) in.word |= ArmWriteBackBit;
}

}  // namespace

void encode_single_transfer(ArmInstruction& in) {
  const bool halfword = !(in.word & ArmSingleTransferBit);
  const bool translate = !halfword && (in.word & ArmWriteBackBit);
  parse_register_at(in, ArmRd);
  expect_comma(&in.p);
  if (*in.p == '=') {
    // Only a word or byte load can take its value from a literal.
    if (halfword || !(in.word & ArmLoadBit)) illegal_mode();
    return encode_literal_load(in);
  }
  read_address(in, halfword ? HalfwordOffset : WordOffset, translate);
  finish_arm_instruction(in);
}

}  // namespace pkt
