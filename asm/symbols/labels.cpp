// The label rules of the statement's label field, the local-label scope that
// non-local labels close, module scope, and the external numbering labels share.
#include "symbols/labels.h"

#include <algorithm>

#include "output/output_files.h"
#include "output/sections.h"
#include "shell/state.h"
#include "symbols/symbol_table.h"

namespace pkt {

namespace {

Symbol** outside_locals() { return &state().symbols.buckets[OutsideLocalBase]; }
Symbol** module_locals() { return &state().symbols.buckets[ModuleLocalBase]; }

// Marked for export and import at once before its definition ('global' of an
// undefined name, which under option x also places it in the current section):
// such a symbol is still waiting for its definition.
bool waiting_for_definition(const Symbol* s) {
  constexpr std::uint32_t other_defining = SymDefinedMask & ~std::uint32_t{SymRelocatable};
  return (s->flags & (SymXdef | SymXref)) == (SymXdef | SymXref) && !(s->flags & other_defining);
}

bool in_word_group(const Section* sec) { return sec && sec->group && (sec->group->flags & GroupWord); }

// Gives an undefined symbol its label value: the current location, in the
// current section when sections are in use.
void define_at_location(Symbol* sym, bool local) {
  AsmState& st = state();
  if (st.settings.linkable && st.directives.public_on && !local && !(sym->flags & SymXdef)) {
    sym->flags |= SymXdef;
    sym->ext_number = next_external_number();
  }
  if (sym->flags & SymXdef) sym->flags &= ~SymXref;
  sym->value = st.loc.pc;
  if (st.loc.sections_in_use) {
    sym->flags |= SymRelocatable;
    if (in_word_group(st.loc.section)) sym->flags |= SymWordGroup;
    sym->aux = st.loc.section;
  } else {
    sym->flags |= SymAbsolute;
  }
}

// Appends the chain now in a bucket to the end of the chain that goes back into it.
Symbol* join_chains(Symbol* saved, Symbol* current) {
  if (!saved) return current;
  Symbol* last = saved;
  while (last->link) last = last->link;
  last->link = current;
  return saved;
}

}  // namespace

bool is_local_name(const std::uint8_t* p) { return *p == state().opts.local_char; }

LabelState define_statement_label(const std::uint8_t* name) {
  StatementState& stmt = state().stmt;
  Symbol* sym = find_or_create(name);
  stmt.label = sym;
  if (is_defined(sym)) {
    if (!waiting_for_definition(sym)) return stmt.label_state = LabelState::Existing;
    sym->flags &= ~SymRelocatable;
  }
  define_at_location(sym, is_local_name(name));
  return stmt.label_state = LabelState::New;
}

void close_local_scope() {
  SymbolTableState& t = state().symbols;
  end_local_scope();  // a scope still saved by an abandoned statement goes first
  std::copy_n(outside_locals(), 4, t.saved_locals);
  std::fill_n(outside_locals(), 4, nullptr);
  t.locals_saved = true;
}

void reopen_local_scope() {
  SymbolTableState& t = state().symbols;
  if (!t.locals_saved) return;
  Symbol** buckets = outside_locals();
  for (int i = 0; i < 4; ++i) {
    buckets[i] = join_chains(t.saved_locals[i], buckets[i]);
    t.saved_locals[i] = nullptr;
  }
  t.locals_saved = false;
}

void end_local_scope() {
  SymbolTableState& t = state().symbols;
  if (!t.locals_saved) return;
  if (state().opts.v) retire_locals(t.saved_locals, 4);
  std::fill_n(t.saved_locals, 4, nullptr);
  t.locals_saved = false;
}

void enter_module() {
  AsmState& st = state();
  SymbolTableState& t = st.symbols;
  ModuleFrame frame;
  std::copy_n(module_locals(), 16, frame.buckets);
  frame.file = t.module_file;
  frame.line = t.module_line;
  t.modules.push_back(frame);
  std::fill_n(module_locals(), 16, nullptr);
  t.module_file = st.input.cur_file;
  t.module_line = st.input.line;
  ++t.module_depth;
}

bool leave_module() {
  AsmState& st = state();
  SymbolTableState& t = st.symbols;
  if (t.module_depth == 0 || t.modules.empty()) return false;
  if (st.opts.v) retire_locals(module_locals(), 16);
  const ModuleFrame& frame = t.modules.back();
  std::copy_n(frame.buckets, 16, module_locals());
  t.module_file = frame.file;
  t.module_line = frame.line;
  t.modules.pop_back();
  --t.module_depth;
  return true;
}

bool module_open() { return state().symbols.module_depth > 0; }

std::uint16_t next_external_number() { return take_ext_number(); }

}  // namespace pkt
