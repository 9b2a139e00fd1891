// if, elseif, else and endif/endc: the if-depth of the current input, the false
// branches skipped up to what ends them, the elseif a skip stopped at read again
// as a statement, and the 'if' the main source leaves open.
#include "macros/conditionals.h"

#include <utility>

#include "core/diag.h"
#include "input/input_state.h"
#include "input/tokens.h"
#include "macros/capture.h"
#include "macros/macro_handlers.h"
#include "macros/macros_state.h"
#include "macros/skipping.h"
#include "output/listing.h"
#include "symbols/expr.h"

namespace pkt {

namespace {

// The main source is being read when no input frame is pushed.
bool in_main_source() { return input_state().input_frames.empty(); }

void open_if() {
  MacrosState& m = macros_state();
  ++input_state().if_depth;
  m.if_at = current_position();
  if (in_main_source()) m.main_ifs.push_back(m.if_at);
}

void close_if() {
  int& depth = input_state().if_depth;
  if (depth == 0) return;
  --depth;
  std::vector<TextPosition>& main_ifs = macros_state().main_ifs;
  if (in_main_source() && !main_ifs.empty()) main_ifs.pop_back();
}

void require_if() {
  if (input_state().if_depth == 0) error_and_recover("No corresponding 'if'");
}

bool condition_holds(const std::uint8_t* p) {
  const std::uint8_t* end;
  const std::int32_t value = eval_required(p, &end);
  expect_end(end);
  return value != 0;
}

// After a false condition: the branch is skipped up to the else that selects
// the next one, the endif, or an elseif, which is read again as the next
// statement to have its condition evaluated.
void skip_branch() {
  MacrosState& m = macros_state();
  switch (skip_false_branch()) {
    case SkipEnd::EndIf: close_if(); return;
    case SkipEnd::Else: return;
    case SkipEnd::ElseIf:
      m.elseif_pending = true;
      if (!read_line_again()) m.line_held = true;
      return;
  }
}

}  // namespace

void directive_if(const std::uint8_t* p) {
  list_conditioned_line();
  open_if();
  if (*p == 0) err_end_of_line();
  if (!condition_holds(p)) skip_branch();
}

void directive_elseif(const std::uint8_t* p) {
  list_conditioned_line();
  if (!std::exchange(macros_state().elseif_pending, false)) {
    directive_else(p);
    return;
  }
  // An operand that came out empty selects the branch, as an else would.
  if (*p != 0 && !condition_holds(p)) skip_branch();
}

void directive_else(const std::uint8_t*) {
  list_conditioned_line();
  require_if();
  skip_to_endif();
  close_if();
}

void directive_endif(const std::uint8_t*) {
  list_conditioned_line();
  require_if();
  close_if();
}

bool take_held_line() { return std::exchange(macros_state().line_held, false); }

bool report_open_conditional() {
  const InputState& in = input_state();
  const int depth = in.input_frames.empty() ? in.if_depth : in.input_frames.front().if_depth;
  if (depth == 0) return false;
  const MacrosState& m = macros_state();
  go_to_position(m.main_ifs.empty() ? m.if_at : m.main_ifs.back());
  report_error("'if' does not have matching endif/endc");
  return true;
}

}  // namespace pkt
