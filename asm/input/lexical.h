// Character tables and scanners: the two case-folding tables the line reader
// translates through, the character classes, names, local labels and numbers.
#pragma once
#include <cstdint>

#include "input/char_tables.h"
#include "input/input_state.h"

namespace pkt {

// Fills the character classes with their start values for radix 10.
void init_lexical();
void set_radix(int radix);
void set_local_label_char(std::uint8_t ch);

// Returns the first character after the name starting at p (p itself when no name starts there).
const std::uint8_t* scan_name(const std::uint8_t* p);
// Reads a number starting at p ('$', '%', or a decimal digit); sets *end to the
// first character after it. Bad numbers abandon the statement.
std::uint32_t scan_number(const std::uint8_t* p, const std::uint8_t** end);
// Reads a character constant: p points at a string token in the LineBuffer.
// Returns false (and leaves *end alone) when the string is not 1 to 4 characters.
bool scan_char_constant(const std::uint8_t* p, std::uint32_t* value, const std::uint8_t** end);

inline bool starts_name(std::uint8_t c) { return input_state().lex.char_class[c] & CcStart; }
inline bool continues_name(std::uint8_t c) { return input_state().lex.char_class[c] & CcCont; }
}  // namespace pkt
