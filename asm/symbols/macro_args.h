// What the built-in function narg asks of the macro call being expanded. The
// macro machinery answers; these are only called while a macro call runs.
#pragma once

namespace pkt {

struct Symbol;

// Number of arguments of the current macro call.
int macro_arg_count();
// Items in argument slot's brace list (1 for a plain argument, 0 for an empty slot).
int macro_arg_items(int slot);
// The same for the argument a macro parameter name stands for.
int macro_param_items(const Symbol* param);

}  // namespace pkt
