// Splitting a configuration value into list elements.
#include "arg_list.h"

#include "names.h"

namespace hcdrv {

// Cuts a backslashed copy, leaving the caller's text untouched; with ';' as separator, "a;;b"
// appends a, an empty string and b, and "a;" ends with an empty element.
void split_list(ArgList& list, const std::string& text, char separator, std::int32_t tag) {
  if (text.empty()) return;
  std::string copy = text;
  to_backslashes(copy);
  size_t start = 0;
  while (true) {
    size_t end = copy.find(separator, start);
    if (end == std::string::npos) {
      list.push_back({copy.substr(start), tag});
      return;
    }
    list.push_back({copy.substr(start, end - start), tag});
    start = end + 1;
  }
}

}  // namespace hcdrv
