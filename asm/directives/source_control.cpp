// The directives that steer the source pass: include reads another file in
// place of the line, end stops the pass (and may name the start address).
#include <string>

#include "directives/directive_handlers.h"
#include "directives/directives_state.h"
#include "emit/emit_state.h"
#include "input/source_files.h"
#include "input/tokens.h"
#include "symbols/expr.h"
#include "symbols/symbols_state.h"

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
    StartAddress& start = emit_state().start;
    start.given = true;
    start.known = symbols_state().expr.known;
    start.value = symbols_state().expr.value;
    start.expr = start.known ? nullptr : store_expr();
  }
  directives_state().end_reached = true;
}

}  // namespace pkt
