// State the equate, option and module directives keep for the whole source pass:
// the pushp/popp text stack, the pusho/popo option stack, 'public', and what
// 'end' recorded.
#pragma once
#include <cstdint>

#include "arm/instruction_mode.h"
#include "shell/options.h"

namespace pkt {

struct StoredExpr;

// One pushed text (a pool block): link, block size, zero-terminated text.
struct StringStackEntry {
  StringStackEntry* link;
  std::size_t block_size;
  char text[1];
};

// Everything pusho saves and popo restores (a pool block).
struct SavedOptions {
  SavedOptions* link;
  AsmOptions opts;        // option letters, FoldTable and local-label character
  bool list_conditioned;  // /c
  bool list_macros;       // /m
  bool debug_info;        // /zd
  InstructionMode mode;
};

// The start address given on the 'end' line, for the output writers.
struct StartAddress {
  bool given = false;
  bool known = false;          // it folded to a constant
  std::int32_t value = 0;      // that constant
  StoredExpr* expr = nullptr;  // otherwise the stored expression (evaluated in the second pass)
};

struct DirectiveState {
  StringStackEntry* strings = nullptr;  // StringStack
  SavedOptions* options = nullptr;      // OptionStack
  bool public_on = false;               // 'public on': new non-local labels are exported
  bool end_reached = false;             // an 'end' line ended the source pass
  StartAddress start;
};

}  // namespace pkt
