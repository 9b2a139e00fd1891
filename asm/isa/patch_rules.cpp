// The rule of every patch type: the data fields here, the ARM and Thumb
// instruction fields through their field rules (isa/arm_fields.h, isa/thumb_fields.h).
#include "isa/patch_rules.h"

#include <cstring>

#include "isa/arm_fields.h"
#include "isa/thumb_fields.h"

namespace pkt {

namespace {

constexpr const char* IllegalValue = "Illegal value (%l)";

void store_le(std::uint8_t* p, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t load_le(const std::uint8_t* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes; i-- > 0;) v = v << 8 | p[i];
  return v;
}

// A value stored whole when it lies in [low, high].
PatchOutcome store_in_range(std::uint8_t* p, std::int64_t v, std::int64_t low, std::int64_t high, int bytes) {
  if (v < low || v > high) return {IllegalValue, static_cast<std::int32_t>(v)};
  store_le(p, static_cast<std::uint32_t>(v), bytes);
  return {};
}

// An unsigned field ORed into the low bits of the little-endian word at p.
PatchOutcome or_unsigned(std::uint8_t* p, std::int32_t v, std::uint32_t max, int bytes) {
  if (static_cast<std::uint32_t>(v) > max) return {IllegalValue, v};
  store_le(p, load_le(p, bytes) | static_cast<std::uint32_t>(v), bytes);
  return {};
}

}  // namespace

PatchOutcome apply_patch(std::uint8_t type, std::uint8_t* p, std::int32_t v) {
  switch (static_cast<PatchType>(type)) {
    case PatchType::Byte: return store_in_range(p, v, -128, 255, 1);
    case PatchType::UnsignedByte: return or_unsigned(p, v, 0xFF, 1);
    case PatchType::Half: return store_in_range(p, v, -32768, 65535, 2);
    case PatchType::Word: return store_in_range(p, v, INT32_MIN, INT32_MAX, 4);
    case PatchType::Unsigned24: return or_unsigned(p, v, 0xFFFFFF, 4);
    case PatchType::ArmImmediate: return or_into_word(p, operand2_immediate_field(v));
    case PatchType::ArmOffset12: return or_into_word(p, offset12_field(v));
    case PatchType::ArmOffset8: return or_into_word(p, offset8_field(v));
    case PatchType::ArmBranch: return or_into_word(p, branch_field(v));
    case PatchType::ArmAdr: return or_into_word(p, adr_field(v));
    case PatchType::ArmAdrl: return or_into_pair(p, adrl_fields(v, false));
    case PatchType::ThumbWordOffset: return or_into_half(p, word_offset_field(v));
    case PatchType::ThumbBranch8: return or_into_half(p, branch8_field(v));
    case PatchType::ThumbBranch11: return or_into_half(p, branch11_field(v));
    case PatchType::ThumbBranchLink: return or_into_word(p, branch_link_field(v));
    default: return {"internal error (patch %d)", type, true};
  }
}

}  // namespace pkt
