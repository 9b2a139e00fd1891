// Macro calls from the statement dispatch. No directive defines macros or short
// macros yet, so no symbol carries those kinds and nothing can be called: a name
// that got here is simply not an op-code the assembler knows.
#include "macros/macro_calls.h"

#include "core/diag.h"

namespace pkt {

void call_macro(Symbol*, const std::uint8_t*) { err_opcode_not_recognised(); }

const std::uint8_t* expand_short_macro(Symbol*, const std::uint8_t*) { err_opcode_not_recognised(); }

}  // namespace pkt
