// Parameter readers shared by the built-in functions.
#include "symbols/builtin_params.h"

#include <climits>

#include "core/diag.h"
#include "input/char_tables.h"
#include "symbols/expr.h"

namespace pkt {

const std::uint8_t* open_paren(const std::uint8_t* p) {
  if (*p != '(') err_missing_open_paren();
  return p + 1;
}

const std::uint8_t* close_paren(const std::uint8_t* p) {
  if (*p != ')') err_missing_close_paren();
  return p + 1;
}

// The view points into the scanned text itself, so it holds only while that text stays unchanged.
bool read_quoted(const std::uint8_t* p, std::string_view* text, const std::uint8_t** end) {
  const std::uint8_t quote = *p;
  if (quote != TokApostrophe && quote != TokDoubleQuote) return false;
  // Only the same token closes the string; the other kind counts as text.
  const std::uint8_t* q = p + 1;
  while (*q && *q != quote) ++q;
  if (!*q) return false;
  *text = {reinterpret_cast<const char*>(p + 1), static_cast<std::size_t>(q - p - 1)};
  *end = q + 1;
  return true;
}

std::string_view require_string(const std::uint8_t** p, const char* error) {
  std::string_view text;
  if (!read_quoted(*p, &text, p)) error_and_recover(error);
  return text;
}

std::int32_t read_decimal(const std::uint8_t** p) {
  std::int64_t n = 0;
  const std::uint8_t* q = *p;
  for (; *q >= '0' && *q <= '9'; ++q) {
    n = n * 10 + (*q - '0');
    // Clamping at each digit keeps the next n * 10 + 9 within 64 bits: 2147483648 becomes
    // 2147483647. Without digits the result is 0 and *p stays put.
    if (n > INT_MAX) n = INT_MAX;
  }
  *p = q;
  return static_cast<std::int32_t>(n);
}

std::int32_t required_value(const std::uint8_t** p) {
  std::int32_t value = 0;
  if (!compile_nested(*p, p, &value)) err_must_evaluate();
  return value;
}

// A close_paren(p) passed as the argument runs first, so the bracket is checked before the
// constant is appended.
const std::uint8_t* result(std::int32_t value, const std::uint8_t* p) {
  append_constant(value);
  return p;
}

}  // namespace pkt
