// The rotated-immediate search and the adrl pair split, in the order that
// decides which encoding is chosen.
#include "isa/rotated_immediate.h"

#include <bit>

namespace pkt {

namespace {

constexpr std::uint32_t Imm8Max = 0xFF;
constexpr std::uint32_t Rotations = 16;

}  // namespace

std::uint32_t RotatedImmediate::value() const { return std::rotr(imm8, static_cast<int>(2 * rotation)); }

std::optional<RotatedImmediate> encode_rotated_immediate(std::uint32_t v) {
  for (std::uint32_t r = 0; r < Rotations; ++r) {
    if (v <= Imm8Max) return RotatedImmediate{v, r};
    v = std::rotl(v, 2);
  }
  return std::nullopt;
}

std::optional<RotatedPair> split_rotated_pair(std::uint32_t v) {
  for (std::uint32_t r = 0; r < Rotations; ++r) {
    for (std::uint32_t k = 0; k <= Imm8Max; ++k) {
      const RotatedImmediate first{k, r};
      if (auto second = encode_rotated_immediate(v - first.value())) return RotatedPair{first, *second};
    }
  }
  return std::nullopt;
}

}  // namespace pkt
