// The reporting routine for errors and warnings: position prefix, message text
// with its % specifiers, the echo of the current line, counters and exit status.
#include "core/diag.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "core/core_state.h"
#include "core/exit_status.h"
#include "core/line_tokens.h"
#include "core/text.h"
#include "host/host.h"

namespace pkt {

namespace {

// Errors and warnings alike go through report, which closes an open console line, polls for an
// abort, counts, prints prefix, message and optional line echo, then flushes. Message arguments
// travel in the shared DiagState slots, so a caller fills them before reporting and put_message
// consumes them from left to right. Giving up is done by exception, thrown only after the text is
// printed: ErrorTail for a statement, FatalError for the run. The exit status is only ever raised
// here, so a later, milder event cannot hide an earlier error.
void put_decimal(std::int64_t v) {
  char buf[24];
  int n = std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
  host::console_write(buf, static_cast<std::size_t>(n));
}

constexpr int EscapeKey = 27;

// One % specifier; arg is the next message argument slot.
void put_argument(char conv, std::intptr_t arg) {
  // The casts narrow the slot before printing: 65535 shows as -1 under %d, as 65535 under %l and
  // as FFFF under %h.
  switch (conv) {
    case 'd': put_decimal(static_cast<std::int16_t>(arg)); break;
    case 'l': put_decimal(static_cast<std::int32_t>(arg)); break;
    case 'h': {
      char buf[8];
      std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(static_cast<std::uint16_t>(arg)));
      host::console_puts(buf);
      break;
    }
    case 'c': host::console_putc(static_cast<char>(arg)); break;
    case 's':
      if (arg) host::console_puts(reinterpret_cast<const char*>(arg));
      break;
    case 'n':
      if (arg) {
        // The slot holds the address of a string_view, so the name is written by length and needs
        // no terminating zero.
        auto name = *reinterpret_cast<const std::string_view*>(arg);
        host::console_write(name.data(), name.size());
      }
      break;
    case 'f':
      if (const std::string* name = file_name(core_state().pos, arg)) host::console_puts(name->c_str());
      break;
  }
}

// Slots are taken in order from the first; specifiers beyond the last slot receive 0. A % before
// any other character prints that character, so %% gives one percent sign.
void put_message(const char* text) {
  const std::intptr_t* slot = core_state().diag.args;
  const std::intptr_t* end = slot + std::size(core_state().diag.args);
  for (const char* p = text; *p; ++p) {
    if (*p != '%') {
      host::console_putc(*p);
      continue;
    }
    char conv = *++p;
    // Stops on a lone trailing %. Without this, strchr would match its own terminator and the loop
    // would step past the end of the text.
    if (!conv) break;
    if (std::strchr("dhlcsnf", conv))
      put_argument(conv, slot < end ? *slot++ : 0);
    else
      host::console_putc(conv);
  }
}

// The LineBuffer as the user wrote it: tokens turned back into their characters.
void echo_line() {
  const std::uint8_t* line = core_state().diag.echo_text;
  if (!line) return;
  for (const std::uint8_t* p = line; *p; ++p) {
    char c;
    switch (*p) {
      // Both quote tokens print as an apostrophe, whichever quote they stand for.
      case TokApostrophe:
      case TokDoubleQuote: c = '\''; break;
      case TokBraceOpen: c = '{'; break;
      case TokBraceComma: c = ','; break;
      case TokBraceClose: c = '}'; break;
      case TokBracketOpen: c = '<'; break;
      case TokBracketClose: c = '>'; break;
      default: c = static_cast<char>(*p);
    }
    host::console_putc(c);
  }
  host::console_putc('\n');
}

// Shared by errors and warnings once the message is known to be printed.
void report(const char* text, const char* severity, bool warning) {
  DiagState& d = core_state().diag;
  if (d.console_line_open) {
    host::console_putc('\n');
    // Cleared before the poll, because an interrupt there re-enters report through fatal_error and
    // would otherwise print a second newline.
    d.console_line_open = false;
  }
  // An abort throws from here, so the pending message is then neither counted nor printed.
  poll_user_abort();
  if (warning)
    count_warning();
  else
    count_error();
  print_position_prefix(severity);
  put_message(text);
  host::console_putc('\n');
  if (!d.echo_suppressed && core_state().opts.e) echo_line();
  host::console_flush();
}

}  // namespace

void set_arg(int i, std::intptr_t value) { core_state().diag.args[i] = value; }
void set_arg_text(int i, const char* text) { set_arg(i, reinterpret_cast<std::intptr_t>(text)); }
// Only the view is stored, not the characters, so the name's text must stay alive until the
// message is printed. i must be 0 to 3.
void set_arg_name(int i, std::string_view name) {
  DiagState& d = core_state().diag;
  d.names[i] = name;
  set_arg(i, reinterpret_cast<std::intptr_t>(&d.names[i]));
}

void count_error() {
  DiagState& d = core_state().diag;
  ++d.error_count;
  if (d.exit_status < ExitErrors) d.exit_status = ExitErrors;
}

void count_warning() {
  DiagState& d = core_state().diag;
  ++d.warning_count;
  // With warning_status at 0 this never changes the exit status.
  if (d.exit_status < d.warning_status) d.exit_status = d.warning_status;
}

void print_position_prefix(const char* severity) {
  const SourcePosition& pos = core_state().pos;
  // No line number applies here; the severity text supplies the closing parenthesis, giving
  // "(COMMAND LINE) : Error : ".
  if (pos.file < 0) {
    host::console_puts("(COMMAND LINE");
    host::console_puts(severity);
    return;
  }
  const std::string* name = file_name(pos, pos.file);
  // With no usable file name the severity is left out too, and the message stands alone.
  if (!name || name->empty()) return;
  host::console_puts(ascii_upper(*name).c_str());
  host::console_putc('(');
  put_decimal(pos.line);
  host::console_puts(severity);
}

void report_error(const char* text) { report(text, SevError, false); }

void report_warning(const char* text, std::intptr_t arg) {
  // Returns before counting, so a suppressed warning affects neither the counter nor the exit
  // status.
  if (!core_state().opts.w) return;
  // Overwrites slot 0 even when arg is defaulted, so a value set there beforehand is lost.
  core_state().diag.args[0] = arg;
  report(text, SevWarning, true);
}

void error_and_recover(const char* text) {
  report_error(text);
  throw ErrorTail{};
}

void fatal_error(const char* text) {
  report_error(text);
  throw FatalError{};
}

void poll_user_abort() {
  if (host::take_interrupt()) fatal_error("User pressed Break/Ctrl-C");
  if (!core_state().settings.status_display) return;
  bool escape = false;
  // Drains every waiting key rather than stopping at Esc; other keys are discarded.
  for (int key = host::poll_key(); key >= 0; key = host::poll_key()) escape |= key == EscapeKey;
  if (!escape) return;
  host::console_puts("\nAssembler aborted by user\n");
  host::console_flush();
  DiagState& d = core_state().diag;
  // Esc adds no error: a status of 0 becomes 1, while 3 from earlier errors stays. An interrupt
  // goes through fatal_error instead and counts as an error.
  if (d.exit_status < ExitAborted) d.exit_status = ExitAborted;
  throw FatalError{};
}

void err_end_of_line() { error_and_recover("Unexpected end of line"); }
void err_chars_at_end() { error_and_recover("Unexpected characters at end of line"); }
void err_need_label() { error_and_recover("Statement must have a label"); }
void err_multiply_defined(std::string_view label) {
  set_arg_name(0, label);
  error_and_recover("Label '%n' multiply defined");
}
void err_must_evaluate() { error_and_recover("Expression must evaluate"); }
void err_illegal_value(std::int32_t value) {
  set_arg(0, value);
  error_and_recover("Illegal value (%l)");
}
void err_expected_comma() { error_and_recover("Expected comma after operand"); }
void err_missing_open_paren() { error_and_recover("Missing '(' in function call"); }
void err_missing_close_paren() { error_and_recover("Missing ')' after function parameter(s)"); }
void err_opcode_not_recognised() { error_and_recover("Op-code not recognised"); }

void fatal_out_of_memory() { fatal_error("Out of memory, assembler aborting"); }
void fatal_unfinished_construct(const char* construct) {
  set_arg_text(0, construct);
  fatal_error("End of file reached without completion of %s construct");
}
void fatal_too_many_externals() { fatal_error("Too many external symbols ( > 65535 )"); }

}  // namespace pkt
