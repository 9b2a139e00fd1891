// Resolution of deferred equates after the source pass: sweeps over the table
// evaluate every equate whose expression can now be classified, repeated while
// a sweep changes something, so that chains of forward references settle in any
// order of definition.
#include "core/core_state.h"
#include "sections/sections.h"
#include "symbols/expr.h"
#include "symbols/labels.h"
#include "symbols/symbol_table.h"

namespace pkt {

namespace {

bool is_deferred(const Symbol* s) { return s->flags != SymAlias && (s->flags & SymDeferred) == SymDeferred; }

// What the evaluator adds for a section base: its obj address, 0 for linkable output.
std::int32_t section_base(const Section* sec) {
  if (!sec || core_state().settings.linkable) return 0;
  return static_cast<std::int32_t>(sec->obj);
}

// Evaluates one deferred equate; true when it got its value.
bool resolve(Symbol* sym) {
  const StoredExpr* e = deferred_expr(sym);
  if (!e) return false;
  ExprClass cls = stored_class(e);
  if (cls.kind == ExprClass::Unknown) return false;
  std::int32_t value = eval_stored(e);
  std::uint32_t kept = sym->flags & SymKeptByEquate;
  free_symbol_text(sym);
  if (cls.kind == ExprClass::Absolute) {
    sym->flags = kept | SymAbsolute | (core_state().opts.s ? 0u : std::uint32_t{SymEquated});
    sym->value = value;
    sym->aux = nullptr;
  } else {
    sym->flags = kept | SymRelocatable;
    sym->value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) -
                                           static_cast<std::uint32_t>(section_base(cls.section)));
    sym->aux = cls.section;
  }
  return true;
}

}  // namespace

void resolve_deferred_symbols() {
  core_state().diag.echo_suppressed = true;
  for (bool changed = true; changed;) {
    changed = false;
    sweep_symbols([&](Symbol* s) {
      if (is_deferred(s) && resolve(s)) changed = true;
    });
  }
}

}  // namespace pkt
