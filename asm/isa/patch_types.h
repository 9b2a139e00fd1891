// The patch types: the fields a patch completes in the second pass, each with
// the range it accepts. A patch record's code is its type.
#pragma once
#include <cstdint>

namespace pkt {

// The field a patch completes, and the range it accepts.
enum class PatchType : std::uint8_t {
  Byte = 0x02,             // -128 to 255, one byte
  UnsignedByte = 0x0A,     // 0 to 255 (also the offset of ldc/stc and Thumb format fields), bits 0-7
  Word = 0x10,             // any value, 32 bits
  Half = 0x1A,             // -32768 to 65535, 16 bits
  Unsigned24 = 0x30,       // 0 to 16777215 (swi), bits 0-23
  ArmImmediate = 0x40,     // rotated immediate of operand 2
  ArmOffset12 = 0x42,      // 12-bit offset with U of single transfers
  ArmAdr = 0x68,           // adr: ADD or SUB with a rotated immediate
  ArmAdrl = 0x6A,          // adrl: the pair split over two words
  ArmOffset8 = 0x6C,       // split 8-bit offset with U of halfword transfers
  ThumbWordOffset = 0x6E,  // multiple of 4, quotient 0 to 255, bits 0-7
  ThumbBranch8 = 0x70,     // even, half in -128 to 127, bits 0-7
  ThumbBranch11 = 0x72,    // even, half in -1024 to 1023, bits 0-10
  ThumbBranchLink = 0x74,  // even, -4194304 to 4194303, over two halfwords
  ArmBranch = 0x76,        // word offset in -8388608 to 8388607, bits 0-23
};

}  // namespace pkt
