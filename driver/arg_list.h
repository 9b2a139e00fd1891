// ArgItem and ArgList: the ordered, owned lists of arguments, inputs and libraries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hcdrv {

struct ArgItem {
  std::string text;
  std::int32_t tag = 0;  // FileKind for inputs; 0 / -1 for libraries; -1 for split values
};

// Elements are only ever appended; their order is kept in every command built from the list.
using ArgList = std::vector<ArgItem>;

// Appends the pieces of `text` between `separator`s, with `\` separators, each with `tag`.
// Empty pieces are appended as empty strings; an empty text appends nothing.
void split_list(ArgList& list, const std::string& text, char separator, std::int32_t tag);

}  // namespace hcdrv
