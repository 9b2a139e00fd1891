// The character tables' layout: CharClass bits, FoldTable marks, LineBuffer
// token bytes, and the lexical state (classes, radix, local-label character).
#pragma once
#include <cstdint>

#include "core/line_tokens.h"

namespace pkt {

// CharClass bits.
enum : std::uint8_t {
  CcStart = 1,    // may start a name
  CcCont = 2,     // may continue a name
  CcDecimal = 4,  // decimal digit
  CcHex = 8,      // hexadecimal digit
  CcRadix = 16,   // digit valid in the current radix
};

// Marks in the FoldTable (entries of 128 and above are special to the line reader).
enum : std::uint8_t {
  FoldIllegal = 128,
  FoldBlank = 160,
  FoldLineFeed = 138,
  FoldReturn = 141,
  FoldEndOfText = 154,
  FoldDoubleQuote = 162,
  FoldAmpersand = 166,
  FoldApostrophe = 167,
  FoldColon = 186,
  FoldSemicolon = 187,
  FoldLess = 188,
  FoldBackslash = 220,
};

inline constexpr std::uint8_t EndOfText = 26;

// A FoldTable mark that ends a line: line feed, carriage return or Ctrl-Z.
inline bool is_line_end(std::uint8_t mark) {
  return mark == FoldLineFeed || mark == FoldReturn || mark == FoldEndOfText;
}

// The identity (c+) and folding (c-) tables.
extern const std::uint8_t FoldIdentity[256];
extern const std::uint8_t FoldLower[256];

struct LexState {
  std::uint8_t char_class[256] = {};
  int radix = 10;
  std::uint8_t saved_local_class = 0;  // class the local-label character had before
};

}  // namespace pkt
