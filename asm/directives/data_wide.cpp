// datasize and data: plain numbers of any width from 1 to 256 bytes, decimal or
// '$' hexadecimal, optionally negated, stored least significant byte first.
#include <cstdint>
#include <cstring>

#include "core/diag.h"
#include "directives/data_items.h"
#include "directives/directive_handlers.h"
#include "directives/directives_state.h"
#include "emit/emission.h"
#include "symbols/expr.h"

namespace pkt {

namespace {

constexpr std::int32_t MaxDatasize = 256;
constexpr unsigned ByteBits = 8;
constexpr unsigned ByteMask = 0xFF;

// A number being accumulated over the item's width: value = value * base + digit.
class WideNumber {
 public:
  explicit WideNumber(std::uint32_t size) : size_(size) { std::memset(bytes_, 0, size); }

  void add_digit(unsigned base, unsigned digit) {
    unsigned carry = digit;
    for (std::uint32_t i = 0; i < used_; ++i) {
      carry += bytes_[i] * base;
      bytes_[i] = static_cast<std::uint8_t>(carry & ByteMask);
      carry >>= ByteBits;
    }
    for (; carry; carry >>= ByteBits) {
      if (used_ == size_) error_and_recover("Overflow in data value");
      bytes_[used_++] = static_cast<std::uint8_t>(carry & ByteMask);
    }
  }

  // Two's complement over the whole width.
  void negate() {
    unsigned carry = 1;
    for (std::uint32_t i = 0; i < size_; ++i) {
      carry += static_cast<std::uint8_t>(~bytes_[i]);
      bytes_[i] = static_cast<std::uint8_t>(carry & ByteMask);
      carry >>= ByteBits;
    }
  }

  void emit() const { emit_bytes(bytes_, size_); }

 private:
  std::uint32_t size_;
  std::uint32_t used_ = 0;  // bytes holding significant digits so far
  std::uint8_t bytes_[MaxDatasize];
};

// The value of c as a digit of base, or -1.
int digit_in(std::uint8_t c, unsigned base) {
  if (base == 10) return c >= '0' && c <= '9' ? c - '0' : -1;
  return hex_digit(c);
}

// Reads one number at p into n; returns the text after it.
const std::uint8_t* read_number(const std::uint8_t* p, WideNumber& n) {
  const bool negative = *p == '-';
  if (negative) ++p;
  unsigned base = 10;
  if (*p == '$') {
    base = 16;
    if (hex_digit(*++p) < 0) error_and_recover("Non-hexadecimal character starting number");
  } else if (digit_in(*p, base) < 0) {
    error_and_recover("Non-numeric value in data statement");
  }
  for (int d; (d = digit_in(*p, base)) >= 0; ++p) n.add_digit(base, static_cast<unsigned>(d));
  if (negative) n.negate();
  return p;
}

}  // namespace

void directive_datasize(const std::uint8_t* p) {
  const std::int32_t size = eval_required(p, &p);
  if (size < 1 || size > MaxDatasize) error_and_recover("Datasize value must be in range 1 to 256");
  expect_end(p);
  directives_state().datasize = static_cast<std::uint32_t>(size);
}

void directive_data(const std::uint8_t* p) {
  const std::uint32_t size = directives_state().datasize;
  if (size == 0) error_and_recover("Datasize has not been specified");
  do {
    WideNumber n(size);
    p = read_number(p, n);
    n.emit();
  } while (next_item(&p));
}

}  // namespace pkt
