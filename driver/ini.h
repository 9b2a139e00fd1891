// Reading one key of one section of an INI file.
#pragma once

#include <string>
#include <vector>

namespace hcdrv {

// The file as the line reader sees it: CR LF taken as a line end, each line without its
// line feed, and lines longer than 255 characters read as several pieces of at most 255.
std::vector<std::string> ini_lines(const std::string& text);

// The value of `key` in the first section named `section` (both ignoring case; keys are
// matched as prefixes). An empty value counts as not found unless `accept_empty`.
bool ini_lookup(const std::vector<std::string>& file, const std::string& section, const std::string& key,
                std::string& out, bool accept_empty);

}  // namespace hcdrv
