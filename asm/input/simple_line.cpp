// The line reader's fast path for the common line of file text: sixteen
// characters are folded through the FoldTable and stored at once, and only the
// marked ones among them are looked at: one blank between the label, opcode and
// operand fields, further blanks dropped (or, with ws off, starting the
// comment), ':' kept, ';' ending the line.
#include "input/simple_line.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "core/core_state.h"
#include "input/char_tables.h"
#include "input/input_state.h"

namespace pkt {

namespace {

constexpr std::ptrdiff_t Block = 16;

// Where a block's marked characters are, and which of them are blanks or tabs
// and which colons (bit i for the character at i).
struct BlockMarks {
  unsigned marks;
  unsigned blanks;
  unsigned colons;
};

// Any FoldTable, one character at a time.
struct PortableBlocks {
  const std::uint8_t* fold;

  BlockMarks operator()(const std::uint8_t* p, std::uint8_t* out) const {
    BlockMarks b{0, 0, 0};
    for (int i = 0; i < Block; ++i) {
      const std::uint8_t t = fold[p[i]];
      out[i] = t;
      b.marks |= static_cast<unsigned>(t >= 128) << i;
      b.blanks |= static_cast<unsigned>(t == FoldBlank) << i;
      b.colons |= static_cast<unsigned>(t == FoldColon) << i;
    }
    return b;
  }

  // How many of the sixteen characters at p are blanks or tabs before the first other one.
  int leading_blanks(const std::uint8_t* p) const {
    int n = 0;
    while (n < Block && fold[p[n]] == FoldBlank) ++n;
    return n;
  }
};

#ifdef __SSE2__
// The two built-in FoldTables, sixteen characters in a few vector steps. Their
// marks: every control character, the blank, '"', '&', '\'', ':', ';', '<',
// '\\', DEL and every byte above 127 (a signed compare takes those with the
// controls). The folding table of option c- turns 'A' to 'Z' into 'a' to 'z'.
template <bool Lower>
struct WideBlocks {
  BlockMarks operator()(const std::uint8_t* p, std::uint8_t* out) const {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i colons = _mm_cmpeq_epi8(v, _mm_set1_epi8(':'));
    __m128i m = _mm_or_si128(colons, _mm_cmplt_epi8(v, _mm_set1_epi8('!')));
    for (const char c : {'"', '&', '\'', ';', '<', '\\', '\x7f'})
      m = _mm_or_si128(m, _mm_cmpeq_epi8(v, _mm_set1_epi8(c)));
    const __m128i blanks =
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\t')));
    if constexpr (Lower) {
      const __m128i upper =
          _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('A' - 1)), _mm_cmplt_epi8(v, _mm_set1_epi8('Z' + 1)));
      v = _mm_add_epi8(v, _mm_and_si128(upper, _mm_set1_epi8('a' - 'A')));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
    return {static_cast<unsigned>(_mm_movemask_epi8(m)), static_cast<unsigned>(_mm_movemask_epi8(blanks)),
            static_cast<unsigned>(_mm_movemask_epi8(colons))};
  }

  int leading_blanks(const std::uint8_t* p) const {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i blanks =
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\t')));
    return std::countr_one(static_cast<unsigned>(_mm_movemask_epi8(blanks)));
  }
};
#endif

// What a blank (or tab) at out does, by the full reader's rules.
enum class BlankRule { Keep, Drop, StartsComment };

BlankRule blank_rule(const std::uint8_t* out, const std::uint8_t* buffer, int& field, bool ws) {
  if (out > buffer && (out[-1] == ' ' || out[-1] == ',')) return BlankRule::Drop;
  if (--field > 0) return BlankRule::Keep;
  if (!ws) return BlankRule::StartsComment;
  field = 1;
  return BlankRule::Drop;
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

// One line, block by block. Within a block the input and the LineBuffer move
// together while every blank is a single kept one; a dropped blank moves the
// input on and the next block starts where it goes on.
template <class Classify>
SimpleLine copy_line(const Classify& classify) {
  InputState& in = input_state();
  const AsmOptions& opts = core_state().opts;
  const std::uint8_t* const fold = opts.fold;
  const std::uint8_t* const start = in.read_ptr;
  std::uint8_t* const buffer = in.line_buffer;
  const std::uint8_t* const window_end = in.window + WindowSize;
  // A block is read while it lies in the window and, since the copy never gets
  // ahead of the input, is stored with the LineBuffer's last byte to spare; a
  // longer line goes to the full reader.
  const std::ptrdiff_t reach = std::min<std::ptrdiff_t>(window_end - start, LineBufferSize - 1) - Block;
  const std::uint8_t* p = start;
  std::uint8_t* out = buffer;
  int field = 3;       // 3 label, 2 opcode, 1 operand field
  std::uint8_t t = 0;  // the mark that ends the line's fields
  // Most lines have no label: their leading blanks are the one kept blank of
  // the empty label field, told without classifying a block for them.
  if (reach >= 0) {
    if (const int run = classify.leading_blanks(p)) {
      *out++ = ' ';
      p += run;
      field = 2;
    }
  }
  for (bool ended = false; !ended;) {
    if (p - start > reach) return SimpleLine::NotSimple;
    const BlockMarks b = classify(p, out);
    std::ptrdiff_t step = Block;  // how far the input and the LineBuffer move together
    for (unsigned marks = b.marks; marks; marks &= marks - 1) {
      const int i = std::countr_zero(marks);
      const unsigned at = 1u << i;
      if (b.colons & at) {
        out[i] = ':';
        if (field == 2) field = 3;
        continue;
      }
      if (b.blanks & at) {
        const BlankRule rule = blank_rule(out + i, buffer, field, opts.ws);
        if (rule != BlankRule::StartsComment) {
          const int run = std::countr_one(b.blanks >> i);
          if (rule == BlankRule::Keep) {
            out[i] = ' ';
            if (run == 1) continue;
          }
          p += i + run;  // the next block starts after the blanks
          out += i + (rule == BlankRule::Keep);
          step = 0;
          break;
        }
        t = FoldSemicolon;
      } else {
        t = fold[p[i]];
      }
      step = i;
      ended = true;
      break;
    }
    p += step;
    out += step;
  }
  if (t != FoldSemicolon && !is_line_end(t)) return SimpleLine::NotSimple;
  p = line_end(p, start, fold);
  if (!p) return SimpleLine::NotSimple;
  if (*p == '\r') ++p;
  if (*p == '\n') ++p;
  in.read_ptr = p;
  if (out > buffer && out[-1] == ' ') --out;
  *out = 0;
  return out == buffer ? SimpleLine::Empty : SimpleLine::Line;
}

}  // namespace

SimpleLine copy_simple_line() {
  const std::uint8_t* const fold = core_state().opts.fold;
#ifdef __SSE2__
  if (input_state().fast_lines == FastLines::Native) {
    if (fold == FoldLower) return copy_line(WideBlocks<true>{});
    if (fold == FoldIdentity) return copy_line(WideBlocks<false>{});
  }
#endif
  return copy_line(PortableBlocks{fold});
}

}  // namespace pkt
