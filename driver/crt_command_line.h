// How a child receives its arguments: the elements are joined with single blanks into one
// command line, which the child's C runtime splits again by the Microsoft rules.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hcdrv {

std::string join_command_line(const std::vector<std::string>& elements);

// Splits a command line as the Microsoft C runtime does: blanks and tabs separate arguments,
// double quotes group and are removed, and backslashes are literal except before a quote.
std::vector<std::string> split_command_line(std::string_view line);

}  // namespace hcdrv
