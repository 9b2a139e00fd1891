// The names of the block constructs as messages insert them.
#include "macros/constructs.h"

#include <iterator>

namespace pkt {

namespace {
// Indexed by ConstructKind.
const char* const ConstructNames[] = {
    "",     "if",   "elseif",  "else",  "endif/endc", "rept", "endr",  "while",
    "endw", "case", "endcase", "macro", "endm",       "do",   "until",
};
}  // namespace

const char* construct_name(ConstructKind kind) {
  auto i = static_cast<std::size_t>(kind);
  return i > 0 && i < std::size(ConstructNames) ? ConstructNames[i] : "";
}

}  // namespace pkt
