// Thumb instruction fields computed from a value: scaled immediates and
// offsets, and the branch distances of the three branch formats. The encoders
// use them for values known in the source pass and the second pass for the
// patches of the same fields.
#pragma once
#include <cstdint>

#include "isa/arm_fields.h"

namespace pkt {

// The bits to OR into a halfword (for bl, the first halfword in bits 0-15 and
// the second in bits 16-31), or the fault: the same shape as an ARM field.
using ThumbField = ArmField;

// v / scale in the low bits, when v (taken as unsigned) is a multiple of scale
// and the quotient is at most max; otherwise "Illegal value (%l)" with v.
ThumbField scaled_field(std::int32_t v, std::uint32_t scale, std::uint32_t max);
// An unsigned byte, 0 to 255, bits 0-7 (patch 0x0A).
ThumbField unsigned_byte_field(std::int32_t v);
// A word distance or offset: a multiple of 4, quotient 0 to 255 (patch 0x6E).
ThumbField word_offset_field(std::int32_t v);
// Conditional branch: even, half in -128 to 127, bits 0-7 (patch 0x70).
ThumbField branch8_field(std::int32_t v);
// Unconditional branch: even, half in -1024 to 1023, bits 0-10 (patch 0x72).
ThumbField branch11_field(std::int32_t v);
// bl: even, -4194304 to 4194303; bits 12-22 of the distance into the first
// halfword, bits 1-11 into the second (patch 0x74).
ThumbField branch_link_field(std::int32_t v);

// ORs a field into the little-endian halfword at p (or reports its fault and leaves it).
PatchOutcome or_into_half(std::uint8_t* p, const ThumbField& field);

}  // namespace pkt
