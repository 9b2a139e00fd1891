// The scope directives module and modend: inside a module, local labels belong
// to the whole module instead of ending at each non-local label.
#include "directives/modules.h"

#include "core/core_state.h"
#include "core/diag.h"
#include "directives/directive_handlers.h"
#include "symbols/labels.h"
#include "symbols/symbols_state.h"

namespace pkt {

void directive_module(const std::uint8_t*) { enter_module(); }

void directive_modend(const std::uint8_t*) {
  if (!leave_module()) error_and_recover("Unexpected modend encountered");
}

bool report_open_module() {
  if (!module_open()) return false;
  const SymbolTableState& t = symbols_state().table;
  core_state().pos.file = t.module_file;
  core_state().pos.line = t.module_line;
  report_error("'module' has no corresponding 'modend'");
  return true;
}

}  // namespace pkt
