// The state of the macro language: macro calls, loops and conditionals in
// progress. Reached through macros_state().
#pragma once

namespace pkt {

struct MacrosState {};

namespace detail {
inline MacrosState* macros_state = nullptr;
}
inline MacrosState& macros_state() { return *detail::macros_state; }
inline void bind_macros_state(MacrosState* s) { detail::macros_state = s; }

}  // namespace pkt
