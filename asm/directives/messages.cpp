// The message directives: inform prints a text with values filled in, at one
// of four severities; fail ends the assembly.
#include <cstdio>
#include <string>

#include "core/core_state.h"
#include "core/diag.h"
#include "directives/directive_handlers.h"
#include "host/host.h"
#include "input/tokens.h"
#include "symbols/expr.h"

namespace pkt {

namespace {

// The position prefix of each severity; 0 has none.
const char* const SeverityText[] = {nullptr, SevWarning, SevError, SevFatal};

[[noreturn]] void err_expecting_string() { error_and_recover("Expecting quoted string operand"); }

// The operand field from just after one argument to the start of the next.
const std::uint8_t* next_argument(const std::uint8_t* p) {
  if (*p != ',') err_expected_comma();
  return p + 1;
}

// Prints part of the message; the console line is open from its first character
// on, so a report raised while the arguments are read ends it first.
void put(const char* text, std::size_t n) {
  host::console_write(text, n);
  core_state().diag.console_line_open = true;
}

// %d in signed decimal, %h in upper-case hexadecimal without leading zeros.
void print_number(char conv, std::int32_t value) {
  char buf[16];
  int n = conv == 'd' ? std::snprintf(buf, sizeof buf, "%d", value)
                      : std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(value));
  put(buf, static_cast<std::size_t>(n));
}

// Prints the text, taking an argument for each %d, %h and %s; returns the
// operand field after the last argument taken.
const std::uint8_t* print_text(const std::string& text, const std::uint8_t* p) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    char conv = i + 1 < text.size() ? static_cast<char>(text[i + 1] | 0x20) : 0;
    if (c != '%' || (conv != 'd' && conv != 'h' && conv != 's')) {
      put(&c, 1);
      continue;
    }
    ++i;
    p = next_argument(p);
    if (conv == 's') {
      if (!is_string_token(*p)) err_expecting_string();
      std::string arg;
      p = read_string(p, &arg);
      put(arg.data(), arg.size());
      continue;
    }
    print_number(conv, eval_required(p, &p));
  }
  return p;
}

// Counts the message as its severity asks; severity 3 ends the run.
void count_message(std::int32_t severity) {
  if (severity == 1) count_warning();
  if (severity < 2) return;
  count_error();
  if (severity == 3) throw FatalError{};
}

}  // namespace

void directive_inform(const std::uint8_t* p) {
  std::int32_t severity = eval_required(p, &p);
  if (severity < 0 || severity > 3) error_and_recover("Severity value must be in range 0 to 3");
  p = next_argument(p);
  if (!is_string_token(*p)) err_expecting_string();
  std::string text;
  p = read_string(p, &text);
  DiagState& d = core_state().diag;
  if (severity > 0) {
    print_position_prefix(SeverityText[severity]);
    d.console_line_open = true;
  }
  p = print_text(text, p);
  expect_end(p);
  host::console_putc('\n');
  d.console_line_open = false;
  host::console_flush();
  count_message(severity);
}

void directive_fail(const std::uint8_t*) { fatal_error("Assembly failed"); }

}  // namespace pkt
