// Call points of the macro machinery that the statement dispatch uses when the
// opcode field names a macro or a short macro.
#pragma once
#include <cstdint>

namespace pkt {

struct Symbol;

// Calls the macro; name_end is the character after its name in the opcode
// field (a '.' before a suffix, the blank before the operands, or the line end).
void call_macro(Symbol* macro, const std::uint8_t* name_end);
// Expands the short macro named at opcode in place in the LineBuffer and returns
// the opcode field of the expanded line.
const std::uint8_t* expand_short_macro(Symbol* macro, const std::uint8_t* opcode);

}  // namespace pkt
