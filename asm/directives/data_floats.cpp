// ieee32 and ieee64: decimal floating-point literals stored as IEEE 754 single
// and double precision values, rounded to nearest, least significant byte
// first, with no alignment.
#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>

#include "core/diag.h"
#include "directives/data_items.h"
#include "directives/directive_handlers.h"
#include "emit/emission.h"

namespace pkt {

namespace {

// A literal as scanned: where its unsigned part lies, its sign, and the power
// of ten of its leading digit (which tells an overflow from an underflow).
struct FloatLiteral {
  const char* begin;
  const char* end;
  bool negative;
  std::int64_t magnitude;
};

// Exponents beyond this are as good as infinite for either precision.
constexpr std::int64_t ExponentCap = 100000;

bool is_digit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// Digits from p on; *count receives how many, *leading_zeros how many of them
// precede the first non-zero one.
const std::uint8_t* scan_digits(const std::uint8_t* p, std::int64_t* count, std::int64_t* leading_zeros) {
  const std::uint8_t* start = p;
  const std::uint8_t* first_nonzero = nullptr;
  for (; is_digit(*p); ++p)
    if (*p != '0' && !first_nonzero) first_nonzero = p;
  *count = p - start;
  *leading_zeros = (first_nonzero ? first_nonzero : p) - start;
  return p;
}

// The exponent after 'e' (p is just past it), capped; nullptr when no digit follows.
const std::uint8_t* scan_exponent(const std::uint8_t* p, std::int64_t* exponent) {
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (!is_digit(*p)) return nullptr;
  std::int64_t e = 0;
  for (; is_digit(*p); ++p)
    if (e < ExponentCap) e = e * 10 + (*p - '0');
  *exponent = negative ? -e : e;
  return p;
}

[[noreturn]] void err_unreadable() { error_and_recover("Illegal floating-point number"); }

// [sign] digits [. digits] [e [sign] digits], with a digit somewhere in the mantissa.
FloatLiteral scan_literal(const std::uint8_t* p) {
  FloatLiteral lit{};
  lit.negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  lit.begin = reinterpret_cast<const char*>(p);
  std::int64_t whole, whole_zeros, fraction = 0, fraction_zeros = 0, exponent = 0;
  p = scan_digits(p, &whole, &whole_zeros);
  if (*p == '.') p = scan_digits(p + 1, &fraction, &fraction_zeros);
  if (whole + fraction == 0) err_unreadable();
  if (*p == 'e' || *p == 'E') {
    p = scan_exponent(p + 1, &exponent);
    if (!p) err_unreadable();
  }
  lit.end = reinterpret_cast<const char*>(p);
  lit.magnitude = (whole > whole_zeros ? whole - whole_zeros : -fraction_zeros) + exponent;
  return lit;
}

// The nearest value of type T; beyond its range, infinity or zero as rounding
// to nearest gives.
template <class T>
T convert(const FloatLiteral& lit) {
  T v{};
  const auto [end, ec] = std::from_chars(lit.begin, lit.end, v, std::chars_format::general);
  if (ec == std::errc::result_out_of_range)
    v = lit.magnitude > 0 ? std::numeric_limits<T>::infinity() : T{};
  else if (ec != std::errc{} || end != lit.end)
    err_unreadable();
  return lit.negative ? -v : v;
}

template <class T, class Bits>
void float_list(const std::uint8_t* p) {
  do {
    const FloatLiteral lit = scan_literal(p);
    const Bits bits = std::bit_cast<Bits>(convert<T>(lit));
    for (unsigned i = 0; i < sizeof bits; i += 4) emit_word(static_cast<std::uint32_t>(bits >> (8 * i)));
    p = reinterpret_cast<const std::uint8_t*>(lit.end);
  } while (next_item(&p));
}

}  // namespace

void directive_ieee32(const std::uint8_t* p) { float_list<float, std::uint32_t>(p); }

void directive_ieee64(const std::uint8_t* p) { float_list<double, std::uint64_t>(p); }

}  // namespace pkt
