// Macro calls and short-macro expansion. A call pushes its frames and points the
// reader at the body, whose lines then arrive with their parameters
// substituted. A short macro's one line is read at once in place of the opcode
// and operand fields of the line that named it, both for a statement and for a
// raw line being captured or skipped.
#include "macros/macro_calls.h"

#include <cstring>
#include <string_view>

#include "core/diag.h"
#include "input/input_state.h"
#include "input/lexical.h"
#include "input/line_reader.h"
#include "input/source_files.h"
#include "macros/call_frames.h"
#include "macros/macro_bodies.h"
#include "macros/raw_expansion.h"
#include "symbols/labels.h"
#include "symbols/symbol_table.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

constexpr std::string_view NoLabelField = " ";

std::string_view as_text(const std::uint8_t* from, const std::uint8_t* to) {
  return {reinterpret_cast<const char*>(from), static_cast<std::size_t>(to - from)};
}

bool takes_star(const Symbol* macro) { return body_header(body_of(macro))[0] == '*'; }

// The statement's label, which a macro with '*' takes as its \* text.
std::string_view statement_label() {
  const StatementLabel& l = symbols_state().label;
  return l.state != LabelState::None && l.symbol ? l.symbol->name_view() : std::string_view();
}

// The label became the \* text: it is no label of this line.
void drop_statement_label() {
  StatementLabel& l = symbols_state().label;
  undefine_new_label(l.symbol);
  l.state = LabelState::None;
}

// The frames of a short-macro expansion, popped again however it ends, and the
// line the expansion replaces, which stays the statement's line.
class ShortExpansion {
 public:
  ShortExpansion(Symbol* macro, const CallTexts& texts, std::uint32_t invocation)
      : in_(input_state()), line_start_(in_.line_start), from_file_(in_.line_from_file) {
    begin_call(macro, body_of(macro), texts, invocation);
    in_.read_ptr = body_lines(body_of(macro));
  }
  ~ShortExpansion() {
    pop_input_frame();
    end_call();
    in_.line_start = line_start_;
    in_.line_from_file = from_file_;
  }
  ShortExpansion(const ShortExpansion&) = delete;
  ShortExpansion& operator=(const ShortExpansion&) = delete;

 private:
  InputState& in_;
  const std::uint8_t* line_start_;
  bool from_file_;
};

// Replaces the LineBuffer by prefix (the line's label field and its blank) and
// the short macro's line. Returns the opcode field of the new line.
const std::uint8_t* expand(Symbol* macro, const std::uint8_t* name_end, std::string_view prefix,
                           std::string_view star) {
  check_call_depth();
  const std::uint32_t invocation = ++macros_state().serial;
  std::uint8_t kept[LineBufferSize];
  const std::size_t kept_length = prefix.size();
  std::memcpy(kept, prefix.data(), kept_length);
  CallTexts texts;
  read_call_texts(name_end, star, input_state().line_start, &texts);
  std::uint8_t* line = input_state().line_buffer;
  std::size_t length = 0;
  {
    ShortExpansion frames(macro, texts, invocation);
    // The line starts with the blank of its empty label field.
    if (fetch_memory_line()) length = std::strlen(reinterpret_cast<const char*>(line)) - 1;
  }
  if (kept_length + length >= LineBufferSize) error_and_recover("expanded input line too long");
  std::memmove(line + kept_length, line + 1, length);
  std::memcpy(line, kept, kept_length);
  line[kept_length + length] = 0;
  // Nothing came of the expansion: the line ends after its label field.
  std::size_t op = kept_length;
  if (length == 0 && op > 0 && line[op - 1] == ' ') line[--op] = 0;
  return line + op;
}

const std::uint8_t* name_end(const std::uint8_t* name) {
  const std::uint8_t* p = name + 1;
  while (continues_name(*p) && *p != '.') ++p;
  return p;
}

}  // namespace

void call_macro(Symbol* macro, const std::uint8_t* end) {
  check_call_depth();
  const std::uint32_t invocation = ++macros_state().serial;
  const bool star = takes_star(macro) && !statement_label().empty();
  CallTexts texts;
  read_call_texts(end, star ? statement_label() : std::string_view(), input_state().line_start, &texts);
  if (star) drop_statement_label();
  begin_call(macro, body_of(macro), texts, invocation);
  input_state().read_ptr = body_lines(body_of(macro));
}

const std::uint8_t* expand_short_macro(Symbol* macro, const std::uint8_t* opcode) {
  const std::uint8_t* line = input_state().line_buffer;
  const bool star = takes_star(macro) && !statement_label().empty();
  const std::uint8_t* op = expand(macro, name_end(opcode), star ? NoLabelField : as_text(line, opcode),
                                  star ? statement_label() : std::string_view());
  if (star) drop_statement_label();
  return op;
}

RawExpansion expand_short_macro_in_raw_line() {
  if (macros_state().short_macros == 0) return RawExpansion::None;
  const std::uint8_t* line = input_state().line_buffer;
  const std::uint8_t* op = line;
  while (*op && *op != ' ') ++op;
  if (*op != ' ' || !starts_name(op[1])) return RawExpansion::None;
  ++op;
  const std::uint8_t* end = name_end(op);
  Symbol* macro = lookup(as_text(op, end));
  if (!macro || !is_short_macro(macro)) return RawExpansion::None;
  const std::uint8_t* label_end = line;
  while (*label_end != ' ' && *label_end != ':') ++label_end;
  const bool star = takes_star(macro) && starts_name(line[0]);
  try {
    expand(macro, end, star ? NoLabelField : as_text(line, op), star ? as_text(line, label_end) : "");
  } catch (const ErrorTail&) {
    return RawExpansion::Dropped;
  }
  return RawExpansion::Expanded;
}

}  // namespace pkt
