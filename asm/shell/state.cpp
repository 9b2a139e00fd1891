// The one assembler state object of the current run, and its reset to start values.
#include "shell/state.h"

#include "input/lexical.h"

namespace pkt {

namespace detail {
AsmState* current_state = nullptr;
}

namespace {
// Keeps state() valid before the first run (library users and tests that only
// reset when they need to).
struct InitialState {
  InitialState() { reset_state(); }
};
}  // namespace

void reset_state() {
  delete detail::current_state;
  detail::current_state = nullptr;
  detail::current_state = new AsmState();
  AsmState& s = *detail::current_state;
  s.pool.grow(MemPool::ChunkSize);
  s.opts.fold = FoldLower;
  s.opts.local_char = '@';
  init_lexical();
}

static InitialState initial_state;

}  // namespace pkt
