// File-name helpers: separators and extensions.
#pragma once

#include <string>

namespace hcdrv {

void to_backslashes(std::string& path);      // every `/` becomes `\`
void to_forward_slashes(std::string& path);  // every `\` becomes `/`

// `name` in `dir`, with a `\` between them unless `dir` already ends in one.
std::string in_directory(const std::string& dir, const std::string& name);

// The text after the last `.` of the whole name (directory part included); empty when none.
std::string file_extension(const std::string& name);
// Without an extension: drops a final `.` and appends `.` and `ext`.
void ensure_extension(std::string& name, const std::string& ext);
// The name without its extension (an extension is a `.` in the last component).
std::string strip_extension(const std::string& name);
// The name without its extension, followed by `.` and `ext`.
std::string replace_extension(const std::string& name, const std::string& ext);

}  // namespace hcdrv
