// The directives that steer the source pass: include reads another file in
// place of the line, end stops the pass (and may name the start address, which
// the second pass hands to the output as the entry point).
#include <string>

#include "directives/directive_handlers.h"
#include "directives/directives_state.h"
#include "emit/emission.h"
#include "input/source_files.h"
#include "input/tokens.h"
#include "output/output_state.h"
#include "symbols/expr.h"

namespace pkt {

void directive_include(const std::uint8_t* p) {
  std::string name;
  if (is_string_token(*p))
    expect_end(read_string(p, &name));
  else
    name = reinterpret_cast<const char*>(p);
  include_file(find_include(name));
}

void directive_end(const std::uint8_t* p) {
  if (*p) {
    expect_end(compile_expr(p));
    record_entry_point(EntryPointSlot);
  }
  directives_state().end_reached = true;
}

}  // namespace pkt
