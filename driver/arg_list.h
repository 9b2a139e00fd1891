// ArgItem and ArgList: the ordered, owned lists of arguments, inputs and libraries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hcdrv {

// Tags of the elements that are not inputs (an input's tag is its FileKind).
inline constexpr std::int32_t plain_tag = 0;         // tool arguments; libraries named with -l
inline constexpr std::int32_t from_config_tag = -1;  // pieces of a configuration value, as `stdlib`

struct ArgItem {
  std::string text;
  std::int32_t tag = plain_tag;
};

// Elements are only ever appended; their order is kept in every command built from the list.
using ArgList = std::vector<ArgItem>;

// Appends the pieces of `text` between `separator`s, with `\` separators, each with `tag`.
// Empty pieces are appended as empty strings; an empty text appends nothing.
void split_list(ArgList& list, const std::string& text, char separator, std::int32_t tag);

}  // namespace hcdrv
