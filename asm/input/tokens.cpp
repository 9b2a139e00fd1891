// Reading the LineBuffer's tokens.
#include "input/tokens.h"

#include "core/diag.h"

namespace pkt {

// Both helpers rely on a zero byte ending the line: read_string stops there too when the closing
// token is missing, without stepping past it.
void expect_end(const std::uint8_t* p) {
  if (*p) err_chars_at_end();
}

const std::uint8_t* read_string(const std::uint8_t* p, std::string* text) {
  std::uint8_t token = *p++;
  text->clear();
  while (*p && *p != token) text->push_back(static_cast<char>(*p++));
  return *p ? p + 1 : p;
}

}  // namespace pkt
