// The state every layer of the assembler shares: the memory pool, the options
// and settings in force, the diagnostics counters, the current source position
// and the external numbering. One per run, reached through core_state().
#pragma once
#include <cstdint>

#include "core/diag.h"
#include "core/layer_state.h"
#include "core/mempool.h"
#include "core/options.h"
#include "core/settings.h"
#include "core/source_position.h"

namespace pkt {

struct CoreState {
  MemPool pool;
  AsmOptions opts;
  Settings settings;
  DiagState diag;
  SourcePosition pos;
  // External numbers given out so far: one numbering from 1, shared by sections,
  // groups, exported and imported symbols and source files.
  std::uint32_t ext_numbers_used = 0;
};

// The current run's shared state.
inline CoreState& core_state() { return bound_state<CoreState>(); }

}  // namespace pkt
