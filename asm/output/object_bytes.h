// Building object file records in memory: numbers little-endian, names as a
// length byte and their characters, into a buffer of fixed size.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace pkt {

inline constexpr std::size_t MaxObjectName = 255;

class ObjectBytes {
 public:
  ObjectBytes(std::uint8_t* buffer, std::size_t capacity)
      : start_(buffer), out_(buffer), end_(buffer + capacity) {}

  void u8(std::uint8_t v) { le(v, 1); }
  void u16(std::uint16_t v) { le(v, 2); }
  void u32(std::uint32_t v) { le(v, 4); }
  void name(std::string_view n) {
    const std::size_t len = std::min(n.size(), MaxObjectName);
    u8(static_cast<std::uint8_t>(len));
    bytes(n.data(), len);
  }
  void bytes(const void* p, std::size_t n) {
    if (!fits(n)) return;
    std::memcpy(out_, p, n);
    out_ += n;
  }

  std::size_t size() const { return static_cast<std::size_t>(out_ - start_); }
  const std::uint8_t* data() const { return start_; }
  // False once something did not fit (and was left out).
  bool complete() const { return !overflow_; }

 private:
  std::uint8_t* start_;
  std::uint8_t* out_;
  std::uint8_t* end_;
  bool overflow_ = false;

  bool fits(std::size_t n) {
    if (static_cast<std::size_t>(end_ - out_) >= n) return true;
    overflow_ = true;
    return false;
  }
  void le(std::uint32_t v, int n) {
    if (!fits(static_cast<std::size_t>(n))) return;
    for (int i = 0; i < n; ++i) *out_++ = static_cast<std::uint8_t>(v >> (8 * i));
  }
};

// A record small enough to be built on the stack: a code, fixed fields and a name.
inline constexpr std::size_t SmallRecordSize = 16 + MaxObjectName;

}  // namespace pkt
