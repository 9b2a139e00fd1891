// Built-in functions that expressions call by name, and the built-in prelude
// read before the main source.
#pragma once
#include <cstdint>

namespace pkt {

struct Symbol;

// Compiles a call of the built-in function sym whose name ends at p; returns the
// first character after the call. Appends a constant or a deferred operand item.
const std::uint8_t* compile_builtin_call(const Symbol* sym, const std::uint8_t* p);

// The prelude text (zero-terminated memory text ending with the end-of-text byte):
// the long form with /k, the short one otherwise.
const std::uint8_t* prelude_text(bool long_form);

}  // namespace pkt
