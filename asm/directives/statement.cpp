// Statement processing as it stands before instructions and directives exist:
// a label alone (also "lab:" after leading blanks) is accepted, anything in the
// opcode field is "Op-code not recognised".
#include "directives/statement.h"

#include "shell/diag.h"
#include "shell/state.h"

namespace pkt {

void process_statement() {
  AsmState& s = state();
  s.stmt = StatementState{};
  const std::uint8_t* p = s.input.line_buffer;
  const std::uint8_t* field = *p == ' ' ? p + 1 : p;
  const std::uint8_t* end = field;
  while (*end && *end != ' ') ++end;
  bool label = field == p || (end > field && end[-1] == ':');
  if (label) p = *end ? end + 1 : end;
  else p = field;
  if (!*p) return;
  s.stmt.opcode = p;
  error_and_recover("Op-code not recognised");
}

}  // namespace pkt
