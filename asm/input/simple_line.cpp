// The line reader's fast path for the common line of file text, kept in
// locals: a field's characters folded through the FoldTable, one blank between
// the label, opcode and operand fields, further blanks dropped (or, with ws
// off, starting the comment), ';' ending the line.
#include "input/simple_line.h"

#include <bit>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "core/core_state.h"
#include "input/char_tables.h"
#include "input/folded_blocks.h"
#include "input/input_state.h"

namespace pkt {

namespace {

constexpr std::ptrdiff_t Block = 8;
constexpr std::uint64_t EightBlanks = 0x2020202020202020ull;

#ifdef __SSE2__
constexpr std::ptrdiff_t Wide = 16;

// Where the two FoldTables put their marks, sixteen bytes at a time: every
// control character, the blank, '"', '&', '\'', ':', ';', '<', '\\', DEL and
// every byte above 127 (a signed compare takes those with the controls).
int marked_bytes(__m128i v) {
  __m128i m = _mm_cmplt_epi8(v, _mm_set1_epi8('!'));
  for (const char c : {'"', '&', '\'', ':', ';', '<', '\\', '\x7f'})
    m = _mm_or_si128(m, _mm_cmpeq_epi8(v, _mm_set1_epi8(c)));
  return _mm_movemask_epi8(m);
}

// 'A' to 'Z' as 'a' to 'z' (the folding table of option c-).
__m128i lower_case(__m128i v) {
  const __m128i upper = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('A' - 1)), _mm_cmplt_epi8(v, _mm_set1_epi8('Z' + 1)));
  return _mm_add_epi8(v, _mm_and_si128(upper, _mm_set1_epi8('a' - 'A')));
}

// Copies sixteen characters at a time while both the window and the LineBuffer
// have room for them, under one of the two built-in FoldTables; returns false
// at a marked character (p is on it), true when the room ran out first.
bool copy_wide(const std::uint8_t*& p, std::uint8_t*& out, const std::uint8_t* out_end,
               const std::uint8_t* window_end, bool lower) {
  while (out_end - out >= Wide && window_end - p >= Wide) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int marks = marked_bytes(v);
    if (lower) v = lower_case(v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
    const int n = marks ? std::countr_zero(static_cast<unsigned>(marks)) : static_cast<int>(Wide);
    p += n;
    out += n;
    if (marks) return false;
  }
  return true;
}
#endif

// Copies the folded characters at p to out up to the first marked one, whose
// mark it returns; 0 when out would pass out_end first. Under a built-in
// FoldTable sixteen characters go at a time (where the host can); otherwise
// eight, while there is room for them.
std::uint8_t copy_run(const std::uint8_t*& p, std::uint8_t*& out, std::uint8_t* out_end, const std::uint8_t* fold,
                      const std::uint8_t* window_end) {
#ifdef __SSE2__
  if ((fold == FoldLower || fold == FoldIdentity) && !copy_wide(p, out, out_end, window_end, fold == FoldLower))
    return fold[*p];
#else
  (void)window_end;
#endif
  if (const std::uint8_t t = copy_folded_blocks(p, out, out_end, fold); t >= 128) return t;
  for (;;) {
    const std::uint8_t t = fold[*p];
    if (t >= 128) return t;
    if (out == out_end) return 0;
    *out++ = t;
    ++p;
  }
}

// Passes the blanks and tabs at p, eight blanks at a time while the window has
// eight bytes left.
const std::uint8_t* skip_blanks(const std::uint8_t* p, const std::uint8_t* window_end, const std::uint8_t* fold) {
  for (std::uint64_t w; window_end - p >= Block && (std::memcpy(&w, p, Block), w == EightBlanks);) p += Block;
  while (fold[*p] == FoldBlank) ++p;
  return p;
}

// The line end of the comment or blanks starting at p, or nullptr when the line
// is too long (the full reader reports it).
const std::uint8_t* line_end(const std::uint8_t* p, const std::uint8_t* start, const std::uint8_t* fold) {
  while (!is_line_end(fold[*p])) {
    if (*p == 0 || p - start > PhysicalLineLimit) return nullptr;  // the stop byte, or too long
    ++p;
  }
  return p - start > PhysicalLineLimit ? nullptr : p;
}

}  // namespace

SimpleLine copy_simple_line() {
  InputState& in = input_state();
  const AsmOptions& opts = core_state().opts;
  const std::uint8_t* const fold = opts.fold;
  const std::uint8_t* const start = in.read_ptr;
  std::uint8_t* const buffer = in.line_buffer;
  std::uint8_t* const out_end = buffer + LineBufferSize - 1;
  const std::uint8_t* const window_end = in.window + WindowSize;
  const std::uint8_t* p = start;
  std::uint8_t* out = buffer;
  int field = 3;  // 3 label, 2 opcode, 1 operand field
  for (;;) {
    std::uint8_t t = copy_run(p, out, out_end, fold, window_end);
    if (t == 0) return SimpleLine::NotSimple;
    if (t == FoldColon) {
      if (out == out_end) return SimpleLine::NotSimple;
      *out++ = ':';
      if (field == 2) field = 3;
      ++p;
      continue;
    }
    if (t == FoldBlank) {
      if (out > buffer && (out[-1] == ' ' || out[-1] == ',')) {
        // dropped
      } else if (--field > 0) {
        if (out == out_end) return SimpleLine::NotSimple;
        *out++ = ' ';
      } else if (opts.ws) {
        field = 1;
      } else {
        t = FoldSemicolon;  // the blank starts the comment
      }
      if (t == FoldBlank) {
        p = skip_blanks(p, window_end, fold);
        continue;
      }
    }
    if (t != FoldSemicolon && !is_line_end(t)) return SimpleLine::NotSimple;
    p = line_end(p, start, fold);
    if (!p) return SimpleLine::NotSimple;
    break;
  }
  if (*p == '\r') ++p;
  if (*p == '\n') ++p;
  in.read_ptr = p;
  if (out > buffer && out[-1] == ' ') --out;
  *out = 0;
  return out == buffer ? SimpleLine::Empty : SimpleLine::Line;
}

}  // namespace pkt
