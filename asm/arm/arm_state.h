// The state of the instruction encoders that lives longer than one statement:
// the literal pools' entries, pending and placed, and the index of the placed
// ones. Reached through arm_state().
#pragma once
#include <cstddef>
#include <cstdint>

#include "arm/literal_index.h"
#include "core/layer_state.h"
#include "sections/sections.h"

namespace pkt {

struct Section;
struct Symbol;

// One literal word: the compiled expression of its value (postfix, as the
// expression buffer held it) stored after the fixed fields. Allocated from the
// pool; never freed.
struct LiteralEntry {
  LiteralEntry* next;
  // Once placed: the word of the same section and expression placed before
  // this one, in an older pool.
  LiteralEntry* same_older;
  // Once placed: the highest word address of its pool and the older pools of
  // its section, so a search stops where none can be reached.
  std::int64_t reach_end;
  Section* section;     // the current section when it was made; nullptr without sections
  Symbol* pool_base;    // the address of its pool's first word, once the pool is placed
  std::uint32_t index;  // its word within the pool
  std::uint32_t hash;   // of the expression's bytes, compared before the bytes are
  std::size_t length;   // bytes of the expression
  std::uint8_t expr[1];

  static std::size_t size_for(std::size_t length) { return offsetof(LiteralEntry, expr) + length; }
};

struct ArmState {
  LiteralEntry* pending = nullptr;       // made but not placed, in the order they were made
  LiteralEntry* pending_last = nullptr;  // the last of them
  LiteralEntry* placed = nullptr;        // placed, the most recently placed first
  // The first entry of each section's most recently placed pool, by section
  // index + 1 (0: no sections).
  LiteralEntry* newest_pool[MaxSections + 1] = {};
  LiteralIndex placed_index;  // the newest placed word of each section and expression
};

inline ArmState& arm_state() { return bound_state<ArmState>(); }

}  // namespace pkt
