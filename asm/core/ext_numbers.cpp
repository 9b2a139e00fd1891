// The external numbering shared by everything linkable output names.
#include "core/ext_numbers.h"

#include "core/core_state.h"

namespace pkt {

std::uint16_t take_ext_number() {
  CoreState& c = core_state();
  if (!c.settings.linkable) return UnlinkedExtNumber;
  std::uint32_t& used = c.ext_numbers_used;
  if (used >= MaxExternalNumber) fatal_too_many_externals();
  return static_cast<std::uint16_t>(++used);
}

}  // namespace pkt
