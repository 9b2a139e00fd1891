// The literal pools: entries made by literal loads, looked up by the bytes of
// their compiled expression, and placed by ltorg or after the source pass as
// words completed in the second pass.
#include "arm/literal_pool.h"

#include <algorithm>
#include <cstring>

#include "arm/arm_directive_rows.h"
#include "arm/arm_state.h"
#include "arm/instruction_output.h"
#include "core/core_state.h"
#include "core/mempool.h"
#include "emit/emission.h"
#include "sections/sections.h"
#include "symbols/expr.h"
#include "symbols/symbol_table.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

constexpr std::uint32_t WordBytes = 4;
constexpr std::uint32_t ArmPcAhead = 8;
constexpr std::int64_t ArmLoadReach = 4095;

Section* current_section() { return sections_state().loc.section; }

// A compiled expression a literal load asks for, with the hash of its bytes.
struct LiteralKey {
  const std::uint8_t* expr;
  std::size_t length;
  std::uint32_t hash;
};

constexpr std::uint32_t FnvBasis = 2166136261u;
constexpr std::uint32_t FnvPrime = 16777619u;

LiteralKey key_of(const std::uint8_t* expr, std::size_t length) {
  std::uint32_t h = FnvBasis;
  for (std::size_t i = 0; i < length; ++i) h = (h ^ expr[i]) * FnvPrime;
  return {expr, length, h};
}

bool same_expression(const LiteralEntry* e, const LiteralKey& key) {
  return e->hash == key.hash && e->length == key.length && std::memcmp(e->expr, key.expr, key.length) == 0;
}

// An anonymous symbol, in no table, that stands for the address of a pool.
Symbol* new_pool_base() {
  const std::size_t size = Symbol::size_for(0);
  auto* base = static_cast<Symbol*>(pool_alloc(size));
  std::memset(base, 0, size);
  return base;
}

bool placed(const Symbol* pool_base) { return has_value(pool_base); }

std::int64_t word_address(const LiteralEntry* e) {
  return static_cast<std::int64_t>(e->pool_base->value) + WordBytes * e->index;
}

LiteralEntry*& newest_pool(const Section* section) {
  return arm_state().newest_pool[section ? section->index + 1 : 0];
}

// The most recently placed word of the current section with this expression
// that an ARM load at the current location reaches. The words of one section
// and expression are met newest first, and the walk ends where no older pool
// reaches back to the load.
const LiteralEntry* placed_within_reach(const LiteralKey& key) {
  const std::int64_t pc = static_cast<std::int64_t>(sections_state().loc.pc) + ArmPcAhead;
  const LiteralIndex& index = arm_state().placed_index;
  for (const LiteralEntry* e = index.newest(current_section(), key.hash, key.expr, key.length); e;
       e = e->same_older) {
    if (e->reach_end - pc < -ArmLoadReach) break;
    const std::int64_t distance = word_address(e) - pc;
    if (distance >= -ArmLoadReach && distance <= ArmLoadReach) return e;
  }
  return nullptr;
}

const LiteralEntry* append_entry(const LiteralKey& key, Symbol* pool_base, std::uint32_t index) {
  auto* e = static_cast<LiteralEntry*>(pool_alloc(LiteralEntry::size_for(key.length)));
  *e = LiteralEntry{nullptr, nullptr, 0, current_section(), pool_base, index, key.hash, key.length, {}};
  std::memcpy(e->expr, key.expr, key.length);
  ArmState& st = arm_state();
  (st.pending_last ? st.pending_last->next : st.pending) = e;
  st.pending_last = e;
  return e;
}

// The pending word of the current section with this expression, or a new one
// after the section's other pending words, in their pool.
const LiteralEntry* pending_entry(const LiteralKey& key) {
  std::uint32_t count = 0;
  Symbol* pool_base = nullptr;
  for (const LiteralEntry* e = arm_state().pending; e; e = e->next) {
    if (e->section != current_section()) continue;
    if (same_expression(e, key)) return e;
    ++count;
    pool_base = e->pool_base;
  }
  return append_entry(key, pool_base ? pool_base : new_pool_base(), count);
}

// Appends the address of the entry's word: pool base + 4 * index, folded to an
// address once the pool is placed.
void append_word_address(const LiteralEntry* e) {
  ExprState& ex = symbols_state().expr;
  const std::size_t left = ex.end;
  const Symbol* base = e->pool_base;
  const auto offset = static_cast<std::int32_t>(WordBytes * e->index);
  if (!placed(base)) {
    append_pointer_item(ItemSymbol, base);
    const std::size_t right = ex.end;
    append_constant(offset);
    append_operator(left, right, OpAdd);
  } else {
    append_constant(static_cast<std::int32_t>(base->value) + offset);
    if (base->flags & SymRelocatable) {
      const std::size_t right = ex.end;
      append_pointer_item(ItemSectionBase, base->aux);
      append_operator(left, right, OpAdd);
    }
  }
  ex.start = left;
}

// The pool base takes the current location: in the current section when
// sections are in use, else absolute.
void define_pool_base(Symbol* base) {
  const LocationState& loc = sections_state().loc;
  base->value = loc.pc;
  base->flags = loc.sections_in_use ? SymRelocatable : SymAbsolute;
  base->aux = loc.sections_in_use ? loc.section : nullptr;
}

// One word at the location, completed in the second pass with the entry's value.
void place_word(const LiteralEntry* e) {
  if (e->index == 0) define_pool_base(e->pool_base);
  ExprState& ex = symbols_state().expr;
  reset_expr_buffer();
  std::memcpy(ex.buffer, e->expr, e->length);
  ex.end = e->length;
  queue_patch(PatchType::Word);
  emit_arm_word(0);
}

// Places the pending words of section, in order, at the location; the words
// of other sections stay pending. The pool becomes the section's newest.
void place_pending(const Section* section) {
  ArmState& st = arm_state();
  LiteralEntry*& newest = newest_pool(section);
  LiteralEntry* const older_pool = newest;
  LiteralEntry* const placed_before = st.placed;
  LiteralEntry** link = &st.pending;
  st.pending_last = nullptr;
  while (LiteralEntry* e = *link) {
    if (e->section != section) {
      st.pending_last = e;
      link = &e->next;
      continue;
    }
    *link = e->next;
    place_word(e);
    e->same_older = st.placed_index.push(e);
    e->next = st.placed;
    st.placed = e;
    newest = e;
  }
  if (newest == older_pool) return;
  const std::int64_t reach_end =
      older_pool ? std::max(word_address(newest), older_pool->reach_end) : word_address(newest);
  for (LiteralEntry* e = st.placed; e != placed_before; e = e->next) e->reach_end = reach_end;
}

// Makes the section of the first pending word current at its saved location.
void enter_pool_section(Section* section) {
  if (core_state().settings.debug_info) record_debug_block_end();
  enter_section(section);
  record_section_switch(section, sections_state().loc.pc);
}

}  // namespace

void literal_operand(bool search_placed) {
  const ExprState& ex = symbols_state().expr;
  const LiteralKey key = key_of(ex.buffer + ex.start, ex.end - ex.start);
  const LiteralEntry* e = search_placed ? placed_within_reach(key) : nullptr;
  append_word_address(e ? e : pending_entry(key));
}

void dump_pool() {
  align_instruction(WordBytes);
  place_pending(current_section());
}

void dump_all_pools() {
  // No statement is being assembled: no label moves with the padding.
  symbols_state().label = StatementLabel{};
  const LocationState& loc = sections_state().loc;
  while (const LiteralEntry* first = arm_state().pending) {
    Section* section = first->section;
    if (loc.sections_in_use && section && section != loc.section) enter_pool_section(section);
    align_instruction(WordBytes);
    place_pending(section);
  }
}

void directive_ltorg(const std::uint8_t*) { dump_pool(); }

}  // namespace pkt
