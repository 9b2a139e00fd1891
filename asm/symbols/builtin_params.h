// Reading the parameters of a built-in function call: the brackets, quoted
// strings, names and the '*' that stands for the current section.
#pragma once
#include <cstdint>
#include <string_view>

namespace pkt {

struct Symbol;

// The '(' that must follow a function name ("Missing '(' in function call").
const std::uint8_t* open_paren(const std::uint8_t* p);
// The ')' that ends the parameters ("Missing ')' after function parameter(s)").
const std::uint8_t* close_paren(const std::uint8_t* p);
// A quoted string (between string tokens) at p: its characters and the first
// character after it. False, leaving both alone, when p is not at a string.
bool read_quoted(const std::uint8_t* p, std::string_view* text, const std::uint8_t** end);
// The quoted string at p, or the error message given.
std::string_view require_string(const std::uint8_t** p, const char* error);
// True when p is '*' followed by the closing bracket.
inline bool is_star_param(const std::uint8_t* p) { return p[0] == '*' && p[1] == ')'; }
// A required decimal number (digits only, whatever the radix); saturates.
std::int32_t read_decimal(const std::uint8_t** p);
// The parameter of a function that needs a known value ("Expression must evaluate").
std::int32_t required_value(const std::uint8_t** p);

// Appends the function's result as a constant item and returns p.
const std::uint8_t* result(std::int32_t value, const std::uint8_t* p);

// True when code is the code of a built-in function.
bool is_builtin_code(int code);

// The functions on sections and groups (asm/symbols/builtins_sections.cpp).
const std::uint8_t* fn_sect(const std::uint8_t* p);
const std::uint8_t* fn_offset(const std::uint8_t* p);
const std::uint8_t* fn_group(const std::uint8_t* p);
const std::uint8_t* fn_grouporg(const std::uint8_t* p);
const std::uint8_t* fn_sectsize(const std::uint8_t* p);
const std::uint8_t* fn_groupsize(const std::uint8_t* p);
const std::uint8_t* fn_sectend(const std::uint8_t* p);
const std::uint8_t* fn_groupend(const std::uint8_t* p);
const std::uint8_t* fn_alignment(const std::uint8_t* p);

}  // namespace pkt
