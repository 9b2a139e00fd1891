// Backslash escapes: the texts the line reader inserts for \0 to \31, \@, \*,
// \_, \\, \#name, \$name, \^c, \^$hh and \name while it copies a line.
#pragma once
#include "input/reader_hooks.h"

namespace pkt {

// after points at the character after the backslash. Returns true with the text
// to insert and where reading goes on; false when the escape is declined (the
// backslash is then an ordinary character).
bool backslash_subst(const std::uint8_t* after, BackslashInsert* out);

}  // namespace pkt
