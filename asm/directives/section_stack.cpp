// pushs and pops: the current section saved and restored, and what the source
// pass refuses when pops has left no section current.
#include "core/diag.h"
#include "directives/directive_handlers.h"
#include "directives/section_switch.h"
#include "sections/sections.h"
#include "symbols/labels.h"
#include "symbols/symbol_table.h"
#include "symbols/symbols_state.h"

namespace pkt {

// Keeps saved section pointers on a stack, a null one included, so pops can bring back the state
// of having no section as well as a real one. refuse_outside_sections deals with that state: once
// sections are in use and none is current, it takes back a new relocatable label and reports a
// location counter that has left zero.
void directive_pushs(const std::uint8_t*) {
  SectionState& ss = sections_state();
  ss.stack.push_back(ss.loc.section);
}

void directive_pops(const std::uint8_t*) {
  SectionState& ss = sections_state();
  if (ss.stack.empty()) error_and_recover("Section stack is empty");
  Section* sec = ss.stack.back();
  ss.stack.pop_back();
  if (sec)
    switch_to_section(sec, sec->align_class);
  else
    enter_section(nullptr);
}

void refuse_outside_sections() {
  LocationState& loc = sections_state().loc;
  if (!loc.sections_in_use || loc.section) return;
  const StatementLabel& label = symbols_state().label;
  Symbol* sym = label.symbol;
  if (label.state == LabelState::New && sym->flags != SymAlias && (sym->flags & SymRelocatable) &&
      !sym->aux) {
    undefine_new_label(sym);
    set_arg_symbol(0, sym);
    report_error("Label '%n' defined outside any section");
  }
  if (loc.pc == 0) return;
  // With the counter back at zero, a later call reports again only if something has moved it
  // since.
  loc.pc = 0;
  report_error("Code generated outside any section");
}

}  // namespace pkt
