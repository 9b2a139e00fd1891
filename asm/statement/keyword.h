// The keyword-end rules that decide, once the letters of a keyword have matched,
// whether the opcode field is that keyword or a longer name.
#pragma once
#include <cstdint>

#include "core/directive_row.h"

namespace pkt {

// p is the first character after the keyword's letters. Returns false when the
// text is a longer name; on a match sets *operands to the operand field (empty
// when there is none). A bare keyword followed by a character that is neither a
// blank nor a name character is "Op-code not recognised"; a keyword that needs
// operands at the end of the line is "Unexpected end of line".
bool keyword_ends(const std::uint8_t* p, OperandRule rule, const std::uint8_t** operands);

}  // namespace pkt
