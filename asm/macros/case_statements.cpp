// case, its '=' option lines and endcase: the scan for the option line that
// matches, the option line read again as the statement that starts the
// selected branch, and the skip to endcase when that branch runs into the next
// option line.
#include <utility>

#include "core/diag.h"
#include "input/input_state.h"
#include "input/line_reader.h"
#include "input/tokens.h"
#include "macros/capture.h"
#include "macros/conditionals.h"
#include "macros/line_keywords.h"
#include "macros/macro_handlers.h"
#include "macros/macros_state.h"
#include "macros/skipping.h"
#include "output/listing.h"
#include "symbols/expr.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

constexpr const char* CaseConstruct = "case";
// What is left of an option line whose statement is over.
const std::uint8_t NoStatement[] = {0};

// The options of a line with '=' in the first column, separated by commas up to
// a blank or the line end: '?' matches any value, an expression its own value.
// A fault is reported and makes the line an ordinary one.
bool options_match(const std::uint8_t* p, std::int32_t value) {
  bool matched = false;
  for (;;) {
    if (*p == '?') {
      matched = true;
      ++p;
    } else {
      reset_expr_buffer();
      p = compile_expr(p);
      const ExprState& e = symbols_state().expr;
      if (!e.known) {
        report_error("Case choice expression cannot be evaluated");
        return false;
      }
      matched |= e.value == value;
    }
    if (*p != ',') break;
    if (matched) return true;
    ++p;
  }
  if (*p == 0 || *p == ' ') return matched;
  report_error("Missing comma in list of case options");
  return false;
}

// An option whose expression cannot be compiled has been reported; the scan goes on.
bool option_line_matches(const std::uint8_t* line, std::int32_t value) {
  try {
    return options_match(line + 1, value);
  } catch (const ErrorTail&) {
    return false;
  }
}

// Reads lines up to the option line that matches the value (which is then read
// again as the next statement) or the endcase.
void scan_case(std::int32_t value) {
  MacrosState& m = macros_state();
  InputState& in = input_state();
  m.case_at = current_position();
  for (;;) {
    if (!fetch_line()) {
      go_to_position(m.case_at);
      fatal_unfinished_construct(CaseConstruct);
    }
    list_conditioned_line();
    const std::uint8_t* line = in.line_buffer;
    if (line[0] == '=' && option_line_matches(line, value)) {
      ++in.case_depth;
      m.case_option_pending = true;
      if (!read_line_again()) m.line_held = true;
      return;
    }
    const LineKeyword k = classify_line(line);
    if (k.kind == ConstructKind::Case && !at_line_end(*k.operands)) skip_to_endcase(false);
    if (k.kind == ConstructKind::EndCase) return;
  }
}

}  // namespace

void directive_case(const std::uint8_t* p) {
  const std::uint8_t* end;
  const std::int32_t value = eval_required(p, &end);
  expect_end(end);
  scan_case(value);
}

void directive_endcase(const std::uint8_t*) {
  list_conditioned_line();
  int& depth = input_state().case_depth;
  if (depth == 0) error_and_recover("No matching case statement for endcase");
  --depth;
}

const std::uint8_t* case_option_line(const std::uint8_t* line) {
  list_conditioned_line();
  InputState& in = input_state();
  if (in.case_depth == 0) error_and_recover("Unexpected case option outside case statement");
  if (std::exchange(macros_state().case_option_pending, false)) {
    const std::uint8_t* p = line;
    while (*p && *p != ' ') ++p;
    return *p ? p + 1 : p;
  }
  // The branch that ran has reached the next option line: the rest of the case
  // statement is skipped, this line included.
  skip_to_endcase(!read_line_again());
  --in.case_depth;
  return NoStatement;
}

}  // namespace pkt
