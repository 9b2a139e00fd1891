// ARM rotated immediates: an 8-bit value rotated right by twice a 4-bit
// rotation, the immediate form of data-processing operand 2; and the split of a
// constant into two of them for adrl.
#pragma once
#include <cstdint>
#include <optional>

namespace pkt {

inline constexpr int RotationShift = 8;  // the rotation's place in operand 2

struct RotatedImmediate {
  std::uint32_t imm8;
  std::uint32_t rotation;  // 0 to 15: imm8 is rotated right by 2 * rotation
  // The 12-bit operand-2 field.
  std::uint32_t field() const { return rotation << RotationShift | imm8; }
  std::uint32_t value() const;
};

struct RotatedPair {
  RotatedImmediate first, second;
};

// The smallest rotation that holds v, or nothing when no rotation does.
std::optional<RotatedImmediate> encode_rotated_immediate(std::uint32_t v);
// Two rotated immediates that add up to v: the first found with the rotation
// of the first part tried from 0 up and, within it, its imm8 from 0 up.
std::optional<RotatedPair> split_rotated_pair(std::uint32_t v);

}  // namespace pkt
