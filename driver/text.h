// ASCII text helpers shared by the driver: case folding, comparisons that ignore case,
// and the reading of CR LF line ends.
#pragma once

#include <string>
#include <string_view>

namespace hcdrv {

// `A` to `Z` become `a` to `z`; every other byte, those from 128 up included, stays.
inline char to_lower_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
void to_lower_ascii(std::string& text);

bool equal_ignoring_case(std::string_view a, std::string_view b);
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix);

// The text with every CR that stands just before an LF left out.
std::string without_cr_before_lf(std::string_view text);

}  // namespace hcdrv
