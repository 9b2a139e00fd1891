// The inner loop both line copiers share: characters folded through the
// FoldTable and copied eight at a time while they carry no mark.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pkt {

// Copies folded characters from p to out, whole blocks of eight while out has
// room for one before out_end; returns the mark (128 or above) that stopped
// it, or 0 when the room ran short first (the caller goes on byte by byte).
inline std::uint8_t copy_folded_blocks(const std::uint8_t*& p, std::uint8_t*& out, const std::uint8_t* out_end,
                                       const std::uint8_t* fold) {
  constexpr std::ptrdiff_t Block = 8;
  while (out_end - out >= Block) {
    std::ptrdiff_t i = 0;
    std::uint8_t t = 0;
#pragma GCC unroll 8
    for (; i < Block; ++i) {
      t = fold[p[i]];
      if (t >= 128) break;
      out[i] = t;
    }
    p += i;
    out += i;
    if (i < Block) return t;
  }
  return 0;
}

}  // namespace pkt
