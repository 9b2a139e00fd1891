// Running macro calls: the MacroCall each call pushes with its InputFrame, the
// named parameters and 'local' names that live as long as the call, and the
// frame the prelude runs in.
#pragma once
#include <cstdint>

#include "macros/call_texts.h"
#include "macros/macros_state.h"

namespace pkt {

// Calls nested deeper than this are refused, so that a macro that calls itself
// without end stops with an error long before memory runs out.
inline constexpr std::int32_t MacroNestingLimit = 10000;

// The innermost call, when a call is running in the current input (not inside
// an included file); nullptr otherwise.
MacroCall* running_call();
// "Macro calls nested too deeply" when another call would pass the limit.
void check_call_depth();
// Starts a call of macro: its texts are copied from the ParamBuffer into a pool
// block, a MacroCall and an InputFrame are pushed (the input resumes after the
// calling line), and the header's named parameters are created.
void begin_call(Symbol* macro, MacroBody* body, const CallTexts& texts, std::uint32_t invocation);
// Ends the innermost call once its InputFrame is popped: its local names and
// named parameters are removed and its frame and texts released.
void end_call();
// The frame the prelude runs in: a call without a macro.
void begin_prelude_call();
// Keeps the names of a 'local' line (commas between them) until the call ends.
void keep_locals(MacroCall* call, const std::uint8_t* names, std::size_t length);

}  // namespace pkt
