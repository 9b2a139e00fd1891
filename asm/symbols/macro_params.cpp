// The text that stands for a macro parameter name inside an expression. The
// macro machinery records the arguments of the current call; until it does,
// a parameter name stands for no text.
#include "symbols/expr.h"

namespace pkt {

const char* macro_param_text(const Symbol*) { return nullptr; }

}  // namespace pkt
