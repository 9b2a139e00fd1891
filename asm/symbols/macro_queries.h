// What expressions ask of the macro call being expanded: the text a parameter
// name stands for, and the counts the built-in function narg returns. The macro
// language installs its answers at the start of each run; the defaults answer
// as if no call were running.
#pragma once

namespace pkt {

struct Symbol;

struct MacroQueries {
  // The text a macro parameter name stands for in the current call, or nullptr.
  const char* (*param_text)(const Symbol* param) = [](auto) -> const char* { return nullptr; };
  // Number of arguments of the current macro call.
  int (*arg_count)() = [] { return 0; };
  // Items in an argument slot's brace list (1 for a plain argument, 0 for an empty slot).
  int (*arg_items)(int slot) = [](auto) { return 0; };
  // The same for the argument a macro parameter name stands for.
  int (*param_items)(const Symbol* param) = [](auto) { return 0; };
};

}  // namespace pkt
