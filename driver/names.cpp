// File-name helpers: separators and extensions.
#include "names.h"

#include <algorithm>

namespace hcdrv {
namespace {

// Position of the `.` that starts the last component's extension, or npos.
size_t extension_dot(const std::string& name) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return dot;
  // A `.` left of the last separator belongs to a directory name: in `a.b/c` the dot is at 1 and
  // the separator at 3, so there is no extension.
  size_t separator = name.find_last_of("\\/");
  if (separator != std::string::npos && separator > dot) return std::string::npos;
  return dot;
}

}  // namespace

void to_backslashes(std::string& path) { std::replace(path.begin(), path.end(), '/', '\\'); }

void to_forward_slashes(std::string& path) { std::replace(path.begin(), path.end(), '\\', '/'); }

std::string in_directory(const std::string& dir, const std::string& name) {
  // The empty test must come first, since `back()` on an empty string is undefined.
  if (!dir.empty() && dir.back() == '\\') return dir + name;
  return dir + '\\' + name;
}

std::string file_extension(const std::string& name) {
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

void ensure_extension(std::string& name, const std::string& ext) {
  if (!file_extension(name).empty()) return;
  // `file_extension` is empty for `foo.` as well as for `foo`. Dropping the final `.` makes both
  // end up as `foo.ext` instead of `foo..ext`.
  if (!name.empty() && name.back() == '.') name.pop_back();
  name += "." + ext;
}

std::string strip_extension(const std::string& name) {
  size_t dot = extension_dot(name);
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string replace_extension(const std::string& name, const std::string& ext) {
  return strip_extension(name) + "." + ext;
}

}  // namespace hcdrv
