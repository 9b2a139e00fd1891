// ASCII case folding and comparison, and the default-extension rule for file
// names, shared by every layer of the assembler.
#pragma once
#include <string>
#include <string_view>

namespace pkt {

inline char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string ascii_upper(std::string_view text);
bool equal_ignoring_case(std::string_view a, std::string_view b);

// Adds "." and the first three letters of ext to name when its last component
// has no extension; a name that ends in a separator or a drive colon is left
// alone. '/' counts as a separator as well as '\' and ':'.
std::string add_default_extension(const std::string& name, const char* ext);

}  // namespace pkt
