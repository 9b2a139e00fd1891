// The state of code emission: what the source pass has recorded for the output
// writers. Reached through emit_state().
#pragma once
#include <cstdint>

#include "core/layer_state.h"

namespace pkt {

struct StoredExpr;

// The start address given on the 'end' line, for the output writers.
struct StartAddress {
  bool given = false;
  bool known = false;          // it folded to a constant
  std::int32_t value = 0;      // that constant
  StoredExpr* expr = nullptr;  // otherwise the stored expression (evaluated in the second pass)
};

struct EmitState {
  StartAddress start;
};

inline EmitState& emit_state() { return bound_state<EmitState>(); }

}  // namespace pkt
