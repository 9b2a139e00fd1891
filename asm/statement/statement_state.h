// The state of the statement being dispatched. Reached through statement_state().
#pragma once
#include <cstdint>

#include "core/layer_state.h"

namespace pkt {

struct StatementState {
  const std::uint8_t* opcode = nullptr;  // start of the opcode field
  int short_macro_expansions = 0;        // limit 100 per statement
};

inline StatementState& statement_state() { return bound_state<StatementState>(); }

}  // namespace pkt
