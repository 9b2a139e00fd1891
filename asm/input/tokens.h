// Reading the LineBuffer's tokens: quoted strings and the end of the operand field.
#pragma once
#include <cstdint>
#include <string>

#include "core/line_tokens.h"

namespace pkt {

// "Unexpected characters at end of line" unless p is the end of the line.
void expect_end(const std::uint8_t* p);
// Reads the quoted string starting at p (a string token) into *text; returns the
// first character after the closing token. p must point at a string token.
const std::uint8_t* read_string(const std::uint8_t* p, std::string* text);

}  // namespace pkt
