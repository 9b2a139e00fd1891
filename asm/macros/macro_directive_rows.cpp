// The macro language's directives with their operand rules and handlers.
#include "macros/macro_directive_rows.h"

#include "macros/macro_handlers.h"

namespace pkt {

namespace {

using enum OperandRule;

// 'if' takes its operand as optional so that a missing one is reported after
// the if-depth has been raised, like any other fault of its operand.
const Directive Rows[] = {
    {"case", Required, false, directive_case},   {"do", None, false, directive_do},
    {"else", None, false, directive_else},       {"elseif", Optional, false, directive_elseif},
    {"endc", None, false, directive_endif},      {"endcase", None, false, directive_endcase},
    {"endif", None, false, directive_endif},     {"endm", None, false, directive_endm},
    {"endr", None, false, directive_endr},       {"endw", None, false, directive_endw},
    {"if", Optional, false, directive_if},       {"local", Required, false, directive_local},
    {"macro", Optional, true, directive_macro},  {"macros", Optional, true, directive_macros},
    {"mexit", None, false, directive_mexit},     {"purge", Required, false, directive_purge},
    {"rept", Required, false, directive_rept},   {"shift", Optional, false, directive_shift},
    {"until", Required, false, directive_until}, {"while", Required, false, directive_while},
};

}  // namespace

DirectiveRows macro_directive_rows() { return Rows; }

}  // namespace pkt
