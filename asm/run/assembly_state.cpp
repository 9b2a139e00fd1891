// The one state object of the current run, its start values, and the binding
// of every layer's accessor to its part.
#include "run/assembly_state.h"

#include <memory>

#include "input/lexical.h"
#include "macros/seams.h"
#include "output/listing.h"

namespace pkt {

namespace {

std::unique_ptr<AssemblyState> current;

void bind_layers(AssemblyState& s) {
  bind_state(&s.core);
  bind_state(&s.input);
  bind_state(&s.sections);
  bind_state(&s.symbols);
  bind_state(&s.emit);
  bind_state(&s.output);
  bind_state(&s.arm);
  bind_state(&s.directives);
  bind_state(&s.macros);
  bind_state(&s.statement);
  bind_state(&s.run);
}

// Keeps every accessor valid before the first run (library users and tests that
// only reset when they need to).
struct InitialState {
  InitialState() { reset_state(); }
};

}  // namespace

void reset_state() {
  current.reset();
  current = std::make_unique<AssemblyState>();
  AssemblyState& s = *current;
  bind_layers(s);
  s.core.pool.grow(MemPool::ChunkSize);
  s.core.opts.fold = FoldLower;
  s.core.opts.local_char = '@';
  s.core.diag.echo_text = s.input.line_buffer;
  init_lexical();
  install_macro_seams();
  install_listing_seams();
}

static InitialState initial_state;

}  // namespace pkt
