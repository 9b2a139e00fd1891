// The state of the instruction encoders that lives longer than one statement.
// Reached through arm_state().
#pragma once
#include "core/layer_state.h"

namespace pkt {

struct ArmState {};

inline ArmState& arm_state() { return bound_state<ArmState>(); }

}  // namespace pkt
