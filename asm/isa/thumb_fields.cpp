// The value rules of Thumb instruction fields, shared by the encoders (known
// values) and the second pass (patches).
#include "isa/thumb_fields.h"

#include "isa/arm_messages.h"

namespace pkt {

namespace {

// Checks distances and offsets for Thumb instructions and packs them into field bits, or returns a
// fault with the original value. Branch distances come in as bytes and are stored halved, while
// scaled offsets are divided by their unit. or_into_half merges a 16-bit result into the stored
// instruction, whose field bits must still be zero.
constexpr std::uint32_t WordScale = 4;
constexpr std::uint32_t WordOffsetMax = 255;
constexpr std::uint32_t ByteMax = 255;
constexpr std::int32_t Branch8Min = -128, Branch8Max = 127;
constexpr std::int32_t Branch11Min = -1024, Branch11Max = 1023;
constexpr std::int32_t BranchLinkMin = -4194304, BranchLinkMax = 4194303;
constexpr std::uint32_t Branch8Mask = 0xFF;
constexpr std::uint32_t Branch11Mask = 0x7FF;
constexpr int BranchLinkHighShift = 12;  // the first halfword holds bits 12-22
constexpr int SecondHalfShift = 16;

ThumbField fault(std::int32_t v) { return {0, {MsgIllegalValue, v}}; }

// An even distance whose half lies in [min, max], its half masked into the field.
ThumbField halfword_distance(std::int32_t v, std::int32_t min, std::int32_t max, std::uint32_t mask) {
  // Odd distances go first, so the halving below is exact for negative values too: -4 gives -2,
  // stored as 0xFE in eight bits.
  if (v % 2 != 0) return fault(v);
  const std::int32_t half = v / 2;
  if (half < min || half > max) return fault(v);
  return {static_cast<std::uint32_t>(half) & mask, {}};
}

}  // namespace

ThumbField scaled_field(std::int32_t v, std::uint32_t scale, std::uint32_t max) {
  const auto u = static_cast<std::uint32_t>(v);
  // A negative value turns into a huge unsigned one and fails the quotient test: -4 divided by 4
  // is 0x3FFFFFFF, far above 255. The largest word offset accepted is 1020. scale must not be
  // zero.
  if (u % scale != 0 || u / scale > max) return fault(v);
  return {u / scale, {}};
}

ThumbField unsigned_byte_field(std::int32_t v) { return scaled_field(v, 1, ByteMax); }

ThumbField word_offset_field(std::int32_t v) { return scaled_field(v, WordScale, WordOffsetMax); }

ThumbField branch8_field(std::int32_t v) { return halfword_distance(v, Branch8Min, Branch8Max, Branch8Mask); }

ThumbField branch11_field(std::int32_t v) {
  return halfword_distance(v, Branch11Min, Branch11Max, Branch11Mask);
}

ThumbField branch_link_field(std::int32_t v) {
  if (v % 2 != 0 || v < BranchLinkMin || v > BranchLinkMax) return fault(v);
  const auto u = static_cast<std::uint32_t>(v);
  // The distance is split over two halfwords, high part first: 0x1234 gives 1 here and 0x11A
  // below, and 1 * 4096 + 0x11A * 2 is 0x1234 again. The mask removes the copies of the sign bit.
  const std::uint32_t first = u >> BranchLinkHighShift & Branch11Mask;
  const std::uint32_t second = u >> 1 & Branch11Mask;
  return {first | second << SecondHalfShift, {}};
}

PatchOutcome or_into_half(std::uint8_t* p, const ThumbField& field) {
  if (!field.ok()) return field.fault;
  p[0] = static_cast<std::uint8_t>(p[0] | field.bits);
  p[1] = static_cast<std::uint8_t>(p[1] | field.bits >> 8);
  return {};
}

}  // namespace pkt
