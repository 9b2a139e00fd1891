// The instruction sets' directives with their operand rules and handlers.
#include "arm/arm_directive_rows.h"

namespace pkt {

DirectiveRows arm_directive_rows() { return {}; }

}  // namespace pkt
