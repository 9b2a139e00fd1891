// The source text of a listed line: the raw text of a file line as written,
// or the LineBuffer of an expanded line with its tokens turned back into
// characters.
#include <array>
#include <bit>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "core/line_tokens.h"
#include "input/char_tables.h"
#include "input/input_state.h"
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

constexpr std::uint64_t OnesPerByte = 0x0101010101010101ull;
constexpr std::uint64_t HighBits = 0x8080808080808080ull;

// A word with its high bit set in every byte of x that is zero (and possibly
// in a byte above one): the usual test for a zero byte in a word.
constexpr std::uint64_t zero_bytes(std::uint64_t x) { return (x - OnesPerByte) & ~x & HighBits; }

// The high bits of the bytes of x that may be a line end (CR, LF or the
// end-of-text byte); the lowest one set is exact.
std::uint64_t line_end_bytes(std::uint64_t x) {
  return zero_bytes(x ^ ('\n' * OnesPerByte)) | zero_bytes(x ^ ('\r' * OnesPerByte)) |
         zero_bytes(x ^ (EndOfText * OnesPerByte));
}

constexpr bool LittleEndian = std::endian::native == std::endian::little;

bool ends_raw_line(std::uint8_t c) { return c == '\r' || c == '\n' || c == EndOfText; }

}  // namespace

// The window keeps more than ListTextRoom bytes from the start of every line,
// so the copy may take them all before the line end is known; it goes a word
// (or sixteen bytes) at a time, the piece that holds the line end included (the
// image has room for it), and the line end's place in that piece is its lowest
// marked byte (on a little-endian host, for words).
static_assert(ListTextRoom <= WindowKeep);
std::size_t copy_raw_text_words(const std::uint8_t* p, char* out) {
  constexpr std::size_t Word = sizeof(std::uint64_t);
  constexpr int BitsPerByte = 8;
  std::size_t n = 0;
  for (std::uint64_t w; n + Word <= ListTextRoom; n += Word) {
    std::memcpy(&w, p + n, Word);
    const std::uint64_t ends = line_end_bytes(w);
    if (ends && !LittleEndian) break;
    std::memcpy(out + n, &w, Word);
    if (ends) return n + static_cast<std::size_t>(std::countr_zero(ends) / BitsPerByte);
  }
  for (; n < ListTextRoom && !ends_raw_line(p[n]); ++n) out[n] = static_cast<char>(p[n]);
  return n;
}

#ifdef __SSE2__
static_assert(ListTextRoom % 16 == 0);
std::size_t copy_raw_text(const std::uint8_t* p, char* out) {
  constexpr std::size_t Block = 16;
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i eot = _mm_set1_epi8(static_cast<char>(EndOfText));
  for (std::size_t n = 0; n < ListTextRoom; n += Block) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n), v);
    const __m128i ends = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)), _mm_cmpeq_epi8(v, eot));
    if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(ends)))
      return n + static_cast<std::size_t>(std::countr_zero(mask));
  }
  return ListTextRoom;
}
#else
std::size_t copy_raw_text(const std::uint8_t* p, char* out) { return copy_raw_text_words(p, out); }
#endif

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
