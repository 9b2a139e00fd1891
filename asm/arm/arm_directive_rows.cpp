// The instruction sets' directives with their operand rules and handlers.
#include "arm/arm_directive_rows.h"

namespace pkt {

namespace {

using enum OperandRule;

const Directive Rows[] = {
    {"code16", None, false, directive_code16},
    {"code32", None, false, directive_code32},
    {"ltorg", None, false, directive_ltorg},
};

}  // namespace

DirectiveRows arm_directive_rows() { return Rows; }

}  // namespace pkt
