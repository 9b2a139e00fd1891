// The macro-call side of narg. No macro call can run until the macro machinery
// exists (the macro depth stays zero and narg reports its outside-a-macro error
// before asking), so there are no arguments to count; the macro machinery
// replaces these with the counts of its call frames.
#include "symbols/macro_args.h"

namespace pkt {

int macro_arg_count() { return 0; }
int macro_arg_items(int) { return 0; }
int macro_param_items(const Symbol*) { return 0; }

}  // namespace pkt
