// Operand lists of the data directives: items separated by commas, the last
// one ending the line; the hexadecimal digits of hex and data.
#pragma once
#include <cstdint>

#include "input/tokens.h"

namespace pkt {

// Steps over the comma after an item; false at the end of the line. Anything
// else after an item is "Unexpected characters at end of line".
inline bool next_item(const std::uint8_t** p) {
  if (**p == ',') {
    ++*p;
    return true;
  }
  expect_end(*p);
  return false;
}

// The value of a hexadecimal digit of either case, or -1.
inline int hex_digit(std::uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace pkt
