// The source text of a listed line: the raw text of a file line as written,
// or the LineBuffer of an expanded line with its tokens turned back into
// characters.
#include <array>

#include "core/line_tokens.h"
#include "input/char_tables.h"
#include "output/listing_image.h"
#include "output/listing_state.h"

namespace pkt {

namespace {

constexpr std::uint8_t FirstTokenByte = 128;
constexpr char UnknownToken = '?';
constexpr int TabbedBlanks = 2;  // the blanks after the label and the opcode field

// How each byte of a tokenised line is shown: string delimiters as their
// quotes, brace-list and bracket tokens as their characters, any other token
// byte as '?', everything else as it is.
constexpr std::array<char, 256> DecodeTable = [] {
  std::array<char, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = c < FirstTokenByte ? static_cast<char>(c) : UnknownToken;
  t[TokApostrophe] = '\'';
  t[TokDoubleQuote] = '"';
  t[TokBraceOpen] = '{';
  t[TokBraceComma] = ',';
  t[TokBraceClose] = '}';
  t[TokBracketOpen] = '<';
  t[TokBracketClose] = '>';
  return t;
}();

bool ends_raw_line(std::uint8_t c) { return c == '\r' || c == '\n' || c == EndOfText; }

}  // namespace

std::size_t copy_raw_text(const std::uint8_t* p, char* out) {
  std::size_t n = 0;
  while (n < ListTextRoom && !ends_raw_line(p[n])) {
    out[n] = static_cast<char>(p[n]);
    ++n;
  }
  return n;
}

std::size_t copy_decoded_text(const std::uint8_t* line, char* out) {
  std::size_t n = 0;
  int blanks = 0;
  for (; n < ListTextRoom && line[n]; ++n) {
    const char c = DecodeTable[line[n]];
    out[n] = c == ' ' && blanks++ < TabbedBlanks ? '\t' : c;
  }
  return n;
}

}  // namespace pkt
