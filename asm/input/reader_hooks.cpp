// The macro language's side of the line reader's hand-over points, as they stand
// before macros exist: no call is ever running and no short macro is defined.
#include "input/reader_hooks.h"

namespace pkt {

// No escape can be substituted without a running call or a string equate.
bool backslash_subst(const std::uint8_t*, BackslashInsert*) { return false; }

// No short macro can be defined yet.
RawExpansion expand_short_macro_in_raw_line() { return RawExpansion::None; }

// No macro frame is ever pushed yet, so there is nothing to remove.
void end_macro_call() {}

}  // namespace pkt
