// ASCII case helpers and default file-name extensions.
#include "core/text.h"

#include <algorithm>

namespace pkt {

// Folds ASCII letters only, independent of locale, and completes file names that lack an
// extension.
std::string ascii_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ascii_upper(c);
  return out;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

std::string add_default_extension(const std::string& name, const char* ext) {
  if (name.empty()) return name;
  char last = name.back();
  if (last == ':' || last == '\\' || last == '/') return name;
  std::size_t component = name.find_last_of("\\:/");
  // Only the last component is searched for a dot: "a.b\prog" with "asm" becomes "a.b\prog.asm".
  std::size_t from = component == std::string::npos ? 0 : component + 1;
  if (name.find('.', from) != std::string::npos) return name;
  // A longer ext is cut, so "listing" adds ".lis".
  return name + "." + std::string(ext).substr(0, 3);
}

}  // namespace pkt
