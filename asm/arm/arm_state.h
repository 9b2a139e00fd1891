// The state of the instruction encoders that lives longer than one statement.
// Reached through arm_state().
#pragma once

namespace pkt {

struct ArmState {};

namespace detail {
inline ArmState* arm_state = nullptr;
}
inline ArmState& arm_state() { return *detail::arm_state; }
inline void bind_arm_state(ArmState* s) { detail::arm_state = s; }

}  // namespace pkt
