// The state of the statement being dispatched. Reached through statement_state().
#pragma once
#include <cstdint>

namespace pkt {

struct StatementState {
  const std::uint8_t* opcode = nullptr;  // start of the opcode field
  int short_macro_expansions = 0;        // limit 100 per statement
};

namespace detail {
inline StatementState* statement_state = nullptr;
}
inline StatementState& statement_state() { return *detail::statement_state; }
inline void bind_statement_state(StatementState* s) { detail::statement_state = s; }

}  // namespace pkt
