// State the directives of this folder keep for the whole source pass: the
// pushp/popp text stack, the pusho/popo option stack, whether an 'end' line has
// ended the pass, and the width of 'data' items. Reached through directives_state().
#pragma once
#include <cstddef>
#include <cstdint>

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
  std::uint32_t datasize = 0;           // Datasize: bytes of each 'data' item, 0 until set
};

inline DirectivesState& directives_state() { return bound_state<DirectivesState>(); }

}  // namespace pkt
