// ASCII text helpers shared by the driver: case folding, comparisons that ignore case,
// and the reading of CR LF line ends.
#include "text.h"

namespace hcdrv {

void to_lower_ascii(std::string& text) {
  for (char& c : text) c = to_lower_ascii(c);
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && starts_with_ignoring_case(a, b);
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (to_lower_ascii(text[i]) != to_lower_ascii(prefix[i])) return false;
  return true;
}

std::string without_cr_before_lf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}

}  // namespace hcdrv
