// ARM instruction fields computed from a value: the rules that place an
// immediate, an offset, a branch distance or an adr constant into an
// instruction word. The encoders use them for values known in the source pass
// and the second pass for the patches of the same fields.
#pragma once
#include <cstdint>

#include "isa/patch_rules.h"

namespace pkt {

// The bits to OR into the instruction, or the fault (its message and argument).
struct ArmField {
  std::uint32_t bits = 0;
  PatchOutcome fault;
  bool ok() const { return fault.message == nullptr; }
};

// adr and adrl: one word, or two whose immediates add up to the distance.
struct ArmAddressFields {
  int words = 0;  // 0 on a fault
  std::uint32_t first = 0, second = 0;
  PatchOutcome fault;
};

// Operand 2 immediate: imm8 in bits 0-7, rotation in bits 8-11.
ArmField operand2_immediate_field(std::int32_t v);
// Single transfer offset: U by sign, magnitude 0 to 4095 in bits 0-11.
ArmField offset12_field(std::int32_t v);
// Halfword transfer offset: U by sign, magnitude 0 to 255 split into bits 8-11 and 0-3.
ArmField offset8_field(std::int32_t v);
// Coprocessor transfer offset: U by sign, magnitude 0 to 255 in bits 0-7.
ArmField coprocessor_offset_field(std::int32_t v);
// Branch: a word offset in -8388608 to 8388607, bits 0-23.
ArmField branch_field(std::int32_t words);
// swi: the comment field, unsigned 0 to 16777215 in bits 0-23.
ArmField swi_comment_field(std::int32_t v);
// adr: ADD with the distance, or SUB with its negation, each a rotated immediate.
ArmField adr_field(std::int32_t v);
// adrl: with single_allowed, one ADD or SUB word when that holds the distance;
// then two ADD words of a pair split of v, then two SUB words of one of -v.
ArmAddressFields adrl_fields(std::int32_t v, bool single_allowed);

// ORs a field into the little-endian word at p (or reports its fault and leaves it).
PatchOutcome or_into_word(std::uint8_t* p, const ArmField& field);
// ORs both words of an adrl pair into the words at p and p + 4.
PatchOutcome or_into_pair(std::uint8_t* p, const ArmAddressFields& fields);

}  // namespace pkt
