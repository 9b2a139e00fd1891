// Recognising the block keywords of a line, as body capture, conditional skips
// and loops see them: the opcode field compared without regard to case.
#pragma once
#include <cstdint>

#include "input/char_tables.h"
#include "macros/constructs.h"

namespace pkt {

struct LineKeyword {
  ConstructKind kind;            // None when the opcode names no block keyword
  const std::uint8_t* operands;  // the operand field (at the line end when there is none)
};

// True for the bytes that end a line: the LineBuffer's zero, and the carriage
// return, line feed or end-of-text byte of memory text.
inline bool at_line_end(std::uint8_t c) { return c == 0 || c == '\r' || c == '\n' || c == EndOfText; }
// The block keyword of the line starting at line (a LineBuffer or a line of
// memory text). The keyword must be followed by a blank or the line end.
LineKeyword classify_line(const std::uint8_t* line);
// The opening keyword's closer (EndIf for If, Endr for Rept, ...), or None.
ConstructKind closer_of(ConstructKind opening);
// The start of the next line of memory text after the line at p.
const std::uint8_t* next_memory_line(const std::uint8_t* p);

}  // namespace pkt
