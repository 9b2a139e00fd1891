// The state of the macro language: macro calls, loops and conditionals in
// progress. Reached through macros_state().
#pragma once
#include "core/layer_state.h"

namespace pkt {

struct MacrosState {};

inline MacrosState& macros_state() { return bound_state<MacrosState>(); }

}  // namespace pkt
