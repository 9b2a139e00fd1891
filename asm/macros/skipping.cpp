// The skip routines of conditional assembly. They read raw lines (no backslash
// substitution; short macros already known arrive expanded) and look only at
// the opcode field; blocks nested inside are skipped whole by counting them.
#include "macros/skipping.h"

#include "core/core_state.h"
#include "input/input_state.h"
#include "input/line_reader.h"
#include "macros/capture.h"
#include "macros/line_keywords.h"
#include "macros/macros_state.h"
#include "output/listing.h"

namespace pkt {

namespace {

using enum ConstructKind;

// The next raw line, listed only with /c; the end of all input is fatal,
// reported at `start`.
const std::uint8_t* next_line(TextPosition start, ConstructKind construct) {
  if (!fetch_line_raw()) {
    go_to_position(start);
    fatal_unfinished_construct(construct_name(construct));
  }
  list_conditioned_line();
  return input_state().line_buffer;
}

bool has_operand(const LineKeyword& k) { return !at_line_end(*k.operands); }

// Skips to the endif of the current level, or with stop_at_else to its else or elseif.
SkipEnd skip_if_block(bool stop_at_else) {
  const TextPosition start = current_position();
  int nested = 0;
  for (;;) {
    const LineKeyword k = classify_line(next_line(start, If));
    if (k.kind == If) {
      ++nested;
    } else if (k.kind == EndIf) {
      if (nested-- == 0) return SkipEnd::EndIf;
    } else if ((k.kind == Else || k.kind == ElseIf) && stop_at_else && nested == 0) {
      return k.kind == ElseIf && has_operand(k) ? SkipEnd::ElseIf : SkipEnd::Else;
    }
  }
}

}  // namespace

SkipEnd skip_false_branch() { return skip_if_block(true); }

void skip_to_endif() { skip_if_block(false); }

void skip_to_endcase(bool current_line) {
  const TextPosition start = macros_state().case_at;
  int nested = 0;
  for (const std::uint8_t* line = current_line ? input_state().line_buffer : next_line(start, Case);;
       line = next_line(start, Case)) {
    const LineKeyword k = classify_line(line);
    if (k.kind == Case && has_operand(k)) {
      ++nested;
    } else if (k.kind == EndCase && nested-- == 0) {
      return;
    }
  }
}

bool read_line_again() {
  InputState& in = input_state();
  if (!in.line_start) return false;
  in.read_ptr = in.line_start;
  if (in.line_from_file) --core_state().pos.line;
  list_drop();  // it is listed when it is read again
  return true;
}

}  // namespace pkt
