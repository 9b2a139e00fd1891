// The token bytes that stand in the LineBuffer for string quotes, bracketed
// text and brace lists; the line reader writes them, everyone who reads a line
// (the message echo among them) knows them.
#pragma once
#include <cstdint>

namespace pkt {

enum : std::uint8_t {
  TokBraceOpen = 133,
  TokBraceComma = 134,
  TokBraceClose = 135,
  TokBracketOpen = 138,
  TokBracketClose = 139,
  TokApostrophe = 254,
  TokDoubleQuote = 255,
};

inline bool is_string_token(std::uint8_t c) { return c == TokApostrophe || c == TokDoubleQuote; }

}  // namespace pkt
