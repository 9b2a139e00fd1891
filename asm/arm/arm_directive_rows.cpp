// The instruction sets' directives with their operand rules and handlers.
#include "arm/arm_directive_rows.h"

namespace pkt {

namespace {

using enum OperandRule;

const Directive Rows[] = {
    {"code16", None, false, directive_code16},
    {"code32", None, false, directive_code32},
};

}  // namespace

DirectiveRows arm_directive_rows() { return Rows; }

}  // namespace pkt
