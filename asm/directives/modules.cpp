// The scope directives module and modend: inside a module, local labels belong
// to the whole module instead of ending at each non-local label.
#include "directives/modules.h"

#include "directives/directive_handlers.h"
#include "shell/diag.h"
#include "shell/state.h"
#include "symbols/labels.h"

namespace pkt {

void directive_module(const std::uint8_t*) { enter_module(); }

void directive_modend(const std::uint8_t*) {
  if (!leave_module()) error_and_recover("Unexpected modend encountered");
}

bool report_open_module() {
  AsmState& s = state();
  if (!module_open()) return false;
  s.input.cur_file = s.symbols.module_file;
  s.input.line = s.symbols.module_line;
  report_error("'module' has no corresponding 'modend'");
  return true;
}

}  // namespace pkt
