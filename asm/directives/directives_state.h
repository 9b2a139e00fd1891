// State the equate, option and source-control directives keep for the whole
// source pass: the pushp/popp text stack, the pusho/popo option stack, and
// whether an 'end' line has ended the pass. Reached through directives_state().
#pragma once
#include <cstddef>

#include "core/layer_state.h"
#include "core/options.h"

namespace pkt {

// One pushed text (a pool block): link, block size, zero-terminated text.
struct StringStackEntry {
  StringStackEntry* link;
  std::size_t block_size;
  char text[1];
};

// Everything pusho saves and popo restores (a pool block).
struct SavedOptions {
  SavedOptions* link;
  AsmOptions opts;        // option letters, FoldTable, local-label character, instruction set
  bool list_conditioned;  // /c
  bool list_macros;       // /m
  bool debug_info;        // /zd
};

struct DirectivesState {
  StringStackEntry* strings = nullptr;  // StringStack
  SavedOptions* options = nullptr;      // OptionStack
  bool end_reached = false;             // an 'end' line ended the source pass
};

inline DirectivesState& directives_state() { return bound_state<DirectivesState>(); }

}  // namespace pkt
