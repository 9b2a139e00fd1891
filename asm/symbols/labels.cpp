// The label rules of the statement's label field, the local-label scope that
// non-local labels close, module scope, and the external numbering labels share.
#include "symbols/labels.h"

#include <algorithm>

#include "core/core_state.h"
#include "core/ext_numbers.h"
#include "sections/sections.h"
#include "symbols/symbol_table.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

Symbol** outside_locals() { return &symbols_state().table.buckets[OutsideLocalBase]; }
Symbol** module_locals() { return &symbols_state().table.buckets[ModuleLocalBase]; }
constexpr std::size_t Outside = OutsideLocalBuckets;
constexpr std::size_t Module = ModuleLocalBuckets;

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
  const LocationState& loc = sections_state().loc;
  if (core_state().settings.linkable && symbols_state().public_on && !local && !(sym->flags & SymXdef)) {
    sym->flags |= SymXdef;
    sym->ext_number = take_ext_number();
  }
  if (sym->flags & SymXdef) sym->flags &= ~SymXref;
  sym->value = loc.pc;
  if (loc.sections_in_use) {
    sym->flags |= SymRelocatable;
    if (in_word_group(loc.section)) sym->flags |= SymWordGroup;
    sym->aux = loc.section;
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

bool is_local_name(const std::uint8_t* p) { return *p == core_state().opts.local_char; }

LabelState define_statement_label(const std::uint8_t* name) {
  StatementLabel& label = symbols_state().label;
  Symbol* sym = find_or_create(name);
  label.symbol = sym;
  if (is_defined(sym)) {
    if (!waiting_for_definition(sym)) return label.state = LabelState::Existing;
    sym->flags &= ~SymRelocatable;
  }
  define_at_location(sym, is_local_name(name));
  return label.state = LabelState::New;
}

Symbol* require_label() {
  Symbol* label = symbols_state().label.symbol;
  if (!label) err_need_label();
  return label;
}

void accept_label() {
  StatementLabel& label = symbols_state().label;
  if (label.state == LabelState::Existing) label.state = LabelState::New;
}

void undefine_new_label(Symbol* label) {
  if (symbols_state().label.state != LabelState::New) return;
  label->flags &= ~(SymAbsolute | SymRelocatable | SymWordGroup);
  label->value = 0;
  label->aux = nullptr;
}

void close_local_scope() {
  SymbolTableState& t = symbols_state().table;
  end_local_scope();  // a scope still saved by an abandoned statement goes first
  std::copy_n(outside_locals(), Outside, t.saved_locals);
  std::fill_n(outside_locals(), Outside, nullptr);
  t.locals_saved = true;
}

void reopen_local_scope() {
  SymbolTableState& t = symbols_state().table;
  if (!t.locals_saved) return;
  Symbol** buckets = outside_locals();
  for (std::size_t i = 0; i < Outside; ++i) {
    buckets[i] = join_chains(t.saved_locals[i], buckets[i]);
    t.saved_locals[i] = nullptr;
  }
  t.locals_saved = false;
}

void end_local_scope() {
  SymbolTableState& t = symbols_state().table;
  if (!t.locals_saved) return;
  if (core_state().opts.v) retire_locals(t.saved_locals, Outside);
  std::fill_n(t.saved_locals, Outside, nullptr);
  t.locals_saved = false;
}

void enter_module() {
  SymbolTableState& t = symbols_state().table;
  ModuleFrame frame;
  std::copy_n(module_locals(), Module, frame.buckets);
  frame.file = t.module_file;
  frame.line = t.module_line;
  t.modules.push_back(frame);
  std::fill_n(module_locals(), Module, nullptr);
  t.module_file = core_state().pos.file;
  t.module_line = core_state().pos.line;
  ++t.module_depth;
}

bool leave_module() {
  SymbolTableState& t = symbols_state().table;
  if (t.module_depth == 0 || t.modules.empty()) return false;
  if (core_state().opts.v) retire_locals(module_locals(), Module);
  const ModuleFrame& frame = t.modules.back();
  std::copy_n(frame.buckets, Module, module_locals());
  t.module_file = frame.file;
  t.module_line = frame.line;
  t.modules.pop_back();
  --t.module_depth;
  return true;
}

bool module_open() { return symbols_state().table.module_depth > 0; }

}  // namespace pkt
