// Built-in functions that expressions call by name, and the built-in prelude
// read before the main source.
#pragma once
#include <cstdint>
#include <span>

#include "symbols/labels.h"

namespace pkt {

struct Symbol;

// A built-in function: the code its symbol's value holds, its name, and the
// routine that compiles a call (p is the first character after the name).
struct BuiltinFunction {
  std::uint8_t code;
  const char* name;
  const std::uint8_t* (*compile)(const std::uint8_t* p);
  bool after_registers;  // the prelude defines it after the register names
};

// Every built-in function, in the order the prelude defines them.
std::span<const BuiltinFunction> builtin_functions();

// Compiles a call of the built-in function sym whose name ends at p; returns the
// first character after the call. Appends a constant or a deferred operand item.
const std::uint8_t* compile_builtin_call(const Symbol* sym, const std::uint8_t* p);

// The prelude text (zero-terminated memory text ending with the end-of-text byte):
// the long form with /k, the short one otherwise.
const std::uint8_t* prelude_text(bool long_form);
// Pushes an input frame and points the line reader at the prelude (after the
// main source has been opened, before its first line is read).
void start_prelude();

// The statement forms only the prelude contains. Each stands in the opcode field
// after a label: a function definition (the token, then the function code in
// decimal), a date value (the token, then its index 0 to 6: weekday, year since
// 1900, month, day, hours, minutes, seconds) and the source name (the token alone).
enum : std::uint8_t {
  TokFunctionDef = 0xF0,
  TokDateValue = 0xF1,
  TokFileName = 0xF2,
};
inline bool is_prelude_token(std::uint8_t c) { return c >= TokFunctionDef && c <= TokFileName; }
// Processes a prelude statement whose opcode field starts at opcode (the
// statement's label has been defined by the label field). Returns false, doing
// nothing, when the opcode field is not one of these forms or the line does not
// come from the prelude text; the caller then treats it as an unrecognised opcode.
bool prelude_statement(const std::uint8_t* opcode, const StatementLabel& label);

}  // namespace pkt
