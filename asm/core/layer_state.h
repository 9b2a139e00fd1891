// How a layer reaches its part of the per-run state: the run layer binds each
// part when it creates the state, and the layer's own accessor reads it back.
#pragma once

namespace pkt {

template <class State>
struct BoundState {
  static inline State* current = nullptr;
};

// The current run's part of type State.
template <class State>
State& bound_state() {
  return *BoundState<State>::current;
}

template <class State>
void bind_state(State* s) {
  BoundState<State>::current = s;
}

}  // namespace pkt
