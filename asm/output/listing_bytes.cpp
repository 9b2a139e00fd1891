// The bytes a listed line generated: read back from the code store from the
// line's start marker (across a switch to a new code block) and shown as
// little-endian words, a halfword and a last byte.
#include <algorithm>
#include <array>
#include <cstring>

#include "emit/emit_state.h"
#include "output/listing_image.h"
#include "output/listing_state.h"

namespace pkt {

namespace {

// Each byte's two hexadecimal digits.
constexpr auto HexPairs = [] {
  constexpr char digits[] = "0123456789ABCDEF";
  std::array<char, 512> t{};
  for (int b = 0; b < 256; ++b) {
    t[2 * b] = digits[b >> 4];
    t[2 * b + 1] = digits[b & 0xF];
  }
  return t;
}();
constexpr std::size_t WordBytes = 4;
constexpr std::size_t HalfBytes = 2;

// Copies up to ListShownBytes bytes stored since the mark into shown; returns
// how many bytes were stored, counting no further than one past what is shown.
std::size_t read_generated(const EmitBlock* block, const std::uint8_t* from, std::uint8_t* shown) {
  const BlockChain& code = emit_state().code;
  std::size_t total = 0;
  for (const EmitBlock* b = block; b && total <= ListShownBytes; b = b->next) {
    const bool current = b == code.current;
    const std::uint8_t* end = current ? code.out : b->data + b->used;
    const auto n = static_cast<std::size_t>(end - from);
    const std::size_t take = std::min(n, ListShownBytes - std::min(total, ListShownBytes));
    std::memcpy(shown + std::min(total, ListShownBytes), from, take);
    total += n;
    if (current) break;
    if (b->next) from = b->next->data;
  }
  return total;
}

// Bytes b[0..n) as one little-endian number of 2n digits.
char* put_le(char* out, const std::uint8_t* b, std::size_t n) {
  for (std::size_t i = n; i-- > 0; out += 2) std::memcpy(out, &HexPairs[2 * b[i]], 2);
  return out;
}

}  // namespace

void put_hex(char* out, std::uint32_t value, int digits) {
  for (int i = digits; i > 0; i -= 2, value >>= 8) std::memcpy(out + i - 2, &HexPairs[2 * (value & 0xFF)], 2);
}

void put_generated_bytes(char* out, char* more, const EmitBlock* block, const std::uint8_t* mark) {
  const BlockChain& code = emit_state().code;
  std::uint8_t shown[ListShownBytes];
  const std::uint8_t* bytes = shown;
  std::size_t total;
  if (block == code.current) {  // most lines: the bytes are shown where they lie
    bytes = mark;
    total = static_cast<std::size_t>(code.out - mark);
  } else {
    total = read_generated(block, mark, shown);
  }
  const std::size_t n = std::min(total, ListShownBytes);
  std::size_t i = 0;
  for (; n - i >= WordBytes; i += WordBytes) {
    out = put_le(out, bytes + i, WordBytes);
    *out++ = ' ';
  }
  if (n - i >= HalfBytes) {
    out = put_le(out, bytes + i, HalfBytes);
    i += HalfBytes;
  }
  if (i < n) put_le(out, bytes + i, 1);
  if (total > ListShownBytes) *more = '+';
}

}  // namespace pkt
