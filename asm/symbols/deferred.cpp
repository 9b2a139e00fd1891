// Resolution of deferred equates after the source pass: sweeps over the table
// evaluate every equate whose expression can now be classified, repeated while
// a sweep changes something, so that forward references settle in any order of
// definition (a chain of them in one sweep). The names that equates still wait
// for after the last sweep are reported as not defined.
#include <unordered_set>

#include "core/core_state.h"
#include "symbols/symbols_state.h"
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

// Evaluates one deferred equate; true when it got its value. The equates its
// expression refers to are evaluated once, remembered, and given their values
// when the sweep comes to them.
bool resolve(Symbol* sym, DeferredMemo& memo) {
  if (!deferred_expr(sym)) return false;
  ExprClass cls = deferred_class(sym, memo);
  if (cls.kind == ExprClass::Unknown) return false;
  std::int32_t value = deferred_value(sym, memo);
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

// A name that no definition will come for. Imports are settled by the linker,
// and with linkable output under /x every undefined symbol becomes one.
bool never_defined(std::uint32_t flags) {
  if (flags & SymXref) return false;
  const Settings& settings = core_state().settings;
  return !(settings.linkable && settings.undefined_as_xref && !(flags & SymDefinedMask));
}

// The last sweep: each equate still deferred names what it waits for, as the
// evaluator would ("Symbol '%n' not defined"), each such name once.
void report_unresolved(DeferredMemo& memo) {
  std::unordered_set<const Symbol*> reported;
  const auto report = [&](Symbol* name, std::uint32_t flags) {
    if (!never_defined(flags) || !reported.insert(name).second) return;
    set_arg_symbol(0, name);
    report_error("Symbol '%n' not defined");
  };
  sweep_symbols([&](Symbol* s) {
    if (is_deferred(s) && deferred_expr(s)) deferred_undefined_names(s, memo, report);
  });
}

}  // namespace

void resolve_deferred_symbols() {
  core_state().diag.echo_suppressed = true;
  // Only an equate made deferred can still be: without one no sweep is needed.
  if (!symbols_state().expr.any_deferred) return;
  DeferredMemo memo;
  // A sweep that leaves no equate deferred is the last: another would find nothing to do.
  bool changed = true;
  std::size_t left = 1;
  while (changed && left > 0) {
    changed = false;
    left = 0;
    sweep_symbols([&](Symbol* s) {
      if (!is_deferred(s)) return;
      if (resolve(s, memo))
        changed = true;
      else
        ++left;
    });
  }
  if (left > 0) report_unresolved(memo);
}

}  // namespace pkt
