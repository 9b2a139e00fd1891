// Short macros met in raw lines: fetch_line_raw hands each line it reads here,
// so that capturing and skipping see a known short macro's expansion.
#pragma once
#include "input/reader_hooks.h"

namespace pkt {

// Replaces a raw line whose opcode field names a short macro by its expansion.
// An error in the expansion's parameters is reported and the line dropped.
RawExpansion expand_short_macro_in_raw_line();

}  // namespace pkt
