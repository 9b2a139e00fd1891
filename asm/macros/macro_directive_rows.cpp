// The macro language's directives with their operand rules and handlers.
#include "macros/macro_directive_rows.h"

namespace pkt {

DirectiveRows macro_directive_rows() { return {}; }

}  // namespace pkt
