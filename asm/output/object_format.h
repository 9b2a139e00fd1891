// The linkable object file ("LNK" version 2): its header, its record codes and
// the operand types of the expressions it hands to the linker. All numbers
// are little-endian; a name is a length byte and its characters.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pkt {

inline constexpr std::uint8_t ObjectHeader[] = {'L', 'N', 'K', 2};
inline constexpr std::uint8_t ObjectProcessor = 6;  // the value of the processor record

enum ObjectRecord : std::uint8_t {
  ObjEnd = 0x00,             // none
  ObjCode = 0x02,            // 16-bit length n, then n bytes
  ObjSectionSwitch = 0x06,   // 16-bit section number
  ObjReserve = 0x08,         // 32-bit length
  ObjPatch = 0x0A,           // 8-bit patch type, offset16, expression
  ObjExport = 0x0C,          // 16-bit symbol number, 16-bit section, 32-bit value, name
  ObjImport = 0x0E,          // 16-bit symbol number, name
  ObjSectionDef = 0x10,      // 16-bit section number, 16-bit group, 8-bit alignment class, name
  ObjLocalSymbol = 0x12,     // 16-bit section, 32-bit value, name
  ObjGroupDef = 0x14,        // 16-bit group number, 8-bit attribute flags, name
  ObjEntryPoint = 0x1A,      // expression, 16-bit register slot
  ObjSourceFile = 0x1C,      // 16-bit file number, name
  ObjLineFile = 0x1E,        // 16-bit file number, 32-bit line
  ObjLineSet = 0x20,         // 32-bit line
  ObjLineNext = 0x22,        // none
  ObjLineSmallStep = 0x24,   // 8-bit increment
  ObjLineStep = 0x26,        // 16-bit increment
  ObjLocalLabel = 0x28,      // as ObjLocalSymbol
  ObjInstructionSet = 0x2C,  // 8-bit value, offset16
  ObjProcessor = 0x2E,       // 8-bit value
  ObjDebugNext = 0x32,       // offset16
  ObjDebugSmallStep = 0x34,  // offset16, 8-bit increment
  ObjDebugStep = 0x36,       // offset16, 16-bit increment
  ObjDebugSet = 0x38,        // offset16, 32-bit line
  ObjDebugFile = 0x3A,       // offset16, 32-bit line, 16-bit file number
  ObjDebugBlockEnd = 0x3C,   // offset16
  ObjFillBytes = 0x3E,       // expression, 32-bit count
  ObjFillHalves = 0x40,      // the same with 16-bit items
  ObjFillWords = 0x42,       // the same with 32-bit items
};

// Operand types of an object expression (prefix order, each operator before
// its right operand and then its left one; the operator codes are those of
// the assembler's own expressions).
enum ObjectOperand : std::uint8_t {
  ObjConstant = 0x00,      // 32-bit constant
  ObjSymbolValue = 0x02,   // 16-bit symbol number: an external symbol's value
  ObjSectionBase = 0x04,   // 16-bit section number: its obj address
  ObjSymbolOffset = 0x0A,  // 16-bit symbol number: its offset within its section
  ObjSectionOrg = 0x0C,    // 16-bit section number: its org address
  ObjGroupObj = 0x0E,      // 16-bit group number: its obj address
  ObjGroupOrg = 0x14,      // 16-bit group number: its org address
  ObjSectionEnd = 0x16,    // 16-bit section number: its obj end address
  ObjGroupEnd = 0x18,      // 16-bit group number: its end address
};

// The group number of a section in no group, and of one in any group ('?').
inline constexpr std::uint16_t ObjNoGroup = 0;
inline constexpr std::uint16_t ObjAnyGroup = 0xFFFF;
// The section number of a local symbol that is an equate, and of another
// absolute one; an exported absolute symbol has section 0.
inline constexpr std::uint16_t ObjEquateSection = 0;
inline constexpr std::uint16_t ObjAbsoluteSection = 0xFFFF;

// Records that concern a position in the code are collected in a buffer of
// this size and follow the code record that holds their position.
inline constexpr std::size_t ObjectRecordBuffer = 14336;
// A code record holds at most this many bytes.
inline constexpr std::size_t MaxCodeRecord = 0xFFFF;
// An object expression longer than this is "Expression too complex".
inline constexpr std::size_t MaxObjectExpr = 4096;

}  // namespace pkt
