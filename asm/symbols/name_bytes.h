// Comparing a name's bytes: names are short and a call to memcmp costs more
// than comparing them here, eight bytes at a time and then byte by byte.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pkt {

inline bool same_name_bytes(const char* a, const char* b, std::size_t n) {
  constexpr std::size_t Chunk = sizeof(std::uint64_t);
  for (; n >= Chunk; n -= Chunk, a += Chunk, b += Chunk) {
    std::uint64_t x;
    std::uint64_t y;
    std::memcpy(&x, a, Chunk);
    std::memcpy(&y, b, Chunk);
    if (x != y) return false;
  }
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace pkt
