// The record codes of the record stream.
#pragma once
#include <cstdint>

#include "isa/patch_types.h"

namespace pkt {

// Record codes. Each record is its code byte followed by fixed fields; a
// "position" is a native pointer into the code store (where in the byte
// sequence the record takes effect).
enum RecordCode : std::uint8_t {
  RecLineAdvanceFirst = 0x80,  // 0x80-0xCE: the line number grows by code - 0x7F (1 to 79)
  RecLineAdvanceLast = 0xCE,
  RecLineAdvance16 = 0xF0,       // 16-bit increment
  RecLineSet = 0xF2,             // 32-bit line number
  RecFileChange = 0xF4,          // 32-bit file number, 32-bit line number
  RecDebugBlockEnd = 0xD6,       // position
  RecLineMark = 0xD8,            // position
  RecInstructionSet = 0xDA,      // position, one byte (InstructionSetArm or InstructionSetThumb)
  RecEntryPoint = 0xDE,          // position, expression, 32-bit register slot
  RecSectionSwitch = 0xE6,       // position, section, 32-bit location within the section
  RecFill1 = 0xE8,               // position, expression, 32-bit count: 1-byte items
  RecFill2 = 0xEA,               // the same with 2-byte items
  RecFill4 = 0xEC,               // the same with 4-byte items
  RecSetLocation = 0xEE,         // position, 32-bit address
  RecCodeBlockSwitch = 0xF6,     // position (end of the old block), start of the new block
  RecStreamContinuation = 0xF8,  // start of the next stream block
  RecIncludedBinary = 0xFA,      // position, zero-terminated file name, 32-bit start, 32-bit length
  RecReserve = 0xFC,             // position, 32-bit length
  RecEnd = 0xFE,                 // position
};
// Patch records have even codes 0x02 to 0x76: the code is the PatchType; the
// fields are the position and the expression.
inline constexpr std::uint8_t LastPatchCode = 0x76;
inline constexpr int MaxLineAdvanceByte = RecLineAdvanceLast - RecLineAdvanceFirst + 1;  // 79

// The values an instruction-set record carries.
inline constexpr std::uint8_t InstructionSetArm = 6;
inline constexpr std::uint8_t InstructionSetThumb = 10;

// An expression in a record is its 32-bit length followed by its items in
// prefix order (as StoredExpr keeps them).

}  // namespace pkt
