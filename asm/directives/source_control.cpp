// The directives that steer the source pass: include reads another file in
// place of the line, end stops the pass (and may name the start address).
#include <string>

#include "directives/directive_handlers.h"
#include "directives/operands.h"
#include "input/source_files.h"
#include "shell/state.h"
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
  DirectiveState& d = state().directives;
  if (*p) {
    expect_end(compile_expr(p));
    StartAddress& start = d.start;
    start.given = true;
    start.known = state().expr.known;
    start.value = state().expr.value;
    start.expr = start.known ? nullptr : store_expr();
  }
  d.end_reached = true;
}

}  // namespace pkt
