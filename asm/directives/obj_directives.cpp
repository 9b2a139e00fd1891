// obj and objend: code assembled for another (run) address than the one it is
// stored at, and back again.
#include "core/core_state.h"
#include "directives/directive_handlers.h"
#include "emit/emission.h"
#include "input/tokens.h"
#include "sections/sections.h"
#include "symbols/expr.h"

namespace pkt {

namespace {

void end_debug_block() {
  if (core_state().settings.debug_info) record_debug_block_end();
}

}  // namespace

void directive_obj(const std::uint8_t* p) {
  const std::uint8_t* end;
  const auto address = static_cast<std::uint32_t>(eval_required(p, &end));
  expect_end(end);
  end_debug_block();
  SectionState& ss = sections_state();
  ss.obj = ObjState{true, ss.loc.pc, address};
  ss.loc.pc = address;
}

// Back to the real position plus what was generated since obj; a second
// objend finds nothing remembered and leaves the location alone.
void directive_objend(const std::uint8_t*) {
  end_debug_block();
  SectionState& ss = sections_state();
  ss.loc.pc = real_location();
  ss.obj = ObjState{};
}

}  // namespace pkt
