// The one external numbering of linkable output: sections, groups, exported and
// imported symbols and source files all take their 16-bit numbers from it.
#include "output/output_files.h"
#include "shell/state.h"

namespace pkt {

std::uint16_t take_ext_number() {
  std::uint32_t& used = state().output.ext_numbers_used;
  if (used >= 65535) fatal_too_many_externals();
  return static_cast<std::uint16_t>(++used);
}

}  // namespace pkt
