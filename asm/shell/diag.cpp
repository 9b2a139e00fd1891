// The reporting routine for errors and warnings: position prefix, message text
// with its % specifiers, the echo of the current line, counters and exit status.
#include "shell/diag.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "shell/host.h"
#include "shell/state.h"
#include "symbols/symbol.h"

namespace pkt {

namespace {

// Prints errors and warnings on the console and keeps their counts and the exit status. Callers
// first put the message arguments in diag.args; report then prints the position prefix, the text
// with those slots filled in, and the echoed line if that is wanted. Plain reports return to the
// caller, while error_and_recover and fatal_error leave by throwing ErrorTail or FatalError.
void put_decimal(std::int64_t v) {
  char buf[24];
  int n = std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
  host::console_write(buf, static_cast<std::size_t>(n));
}

void put_upper(const std::string& text) {
  for (char c : text) host::console_putc(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
}

const std::string* file_name(std::intptr_t file) {
  const auto& files = state().input.files;
  if (file < 0 || static_cast<std::size_t>(file) >= files.size()) return nullptr;
  return &files[static_cast<std::size_t>(file)].path;
}

// One % specifier; arg is the next message argument slot.
void put_argument(char conv, std::intptr_t arg) {
  switch (conv) {
    // Only the low 16 bits count, as a signed number: 65535 prints as -1 here but as 65535 under
    // %l.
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
      // A zero slot prints nothing, as it does for %n.
      if (arg) host::console_puts(reinterpret_cast<const char*>(arg));
      break;
    case 'n':
      if (arg) {
        auto name = reinterpret_cast<const Symbol*>(arg)->name_view();
        host::console_write(name.data(), name.size());
      }
      break;
    case 'f':
      // The argument is an index into input.files; one outside the list prints nothing.
      if (const std::string* name = file_name(arg)) host::console_puts(name->c_str());
      break;
  }
}

void put_message(const char* text) {
  const std::intptr_t* slot = state().diag.args;
  const std::intptr_t* end = slot + std::size(state().diag.args);
  for (const char* p = text; *p; ++p) {
    if (*p != '%') {
      host::console_putc(*p);
      continue;
    }
    char conv = *++p;
    // A lone '%' at the end stops here; otherwise the loop's ++p would step past the terminator.
    if (!conv) break;
    // Each known specifier takes the next slot in order, and 0 once the slots run out. Any other
    // character prints as itself and takes no slot, so "%%" gives "%".
    if (std::strchr("dhlcsnf", conv))
      put_argument(conv, slot < end ? *slot++ : 0);
    else
      host::console_putc(conv);
  }
}

// The LineBuffer as the user wrote it: tokens turned back into their characters.
void echo_line() {
  for (const std::uint8_t* p = state().input.line_buffer; *p; ++p) {
    char c;
    switch (*p) {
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
  DiagState& d = state().diag;
  if (d.console_line_open) {
    host::console_putc('\n');
    // Cleared before the poll below, because an interrupt there re-enters report through
    // fatal_error and would print a second line break.
    d.console_line_open = false;
  }
  // The poll can throw, in which case this message is neither printed nor counted.
  poll_user_abort();
  if (warning) {
    ++d.warning_count;
    // The status only ever rises: a warning after an error leaves it at 3.
    if (d.exit_status < d.warning_status) d.exit_status = d.warning_status;
  } else {
    ++d.error_count;
    if (d.exit_status < 3) d.exit_status = 3;
  }
  print_position_prefix(severity);
  put_message(text);
  host::console_putc('\n');
  if (!d.echo_suppressed && state().opts.e) echo_line();
  host::console_flush();
}

}  // namespace

void set_arg(int i, std::intptr_t value) { state().diag.args[i] = value; }
// The slot holds the pointer, not a copy, so the text must stay alive until the message is
// printed.
void set_arg_text(int i, const char* text) { set_arg(i, reinterpret_cast<std::intptr_t>(text)); }
void set_arg_symbol(int i, const Symbol* sym) { set_arg(i, reinterpret_cast<std::intptr_t>(sym)); }

void print_position_prefix(const char* severity) {
  const InputState& in = state().input;
  // A negative file index means no source file is being read, so there is no name or line number
  // to show.
  if (in.cur_file < 0) {
    host::console_puts("(COMMAND LINE");
    host::console_puts(severity);
    return;
  }
  const std::string* name = file_name(in.cur_file);
  // Without a file name the whole prefix is dropped, severity included.
  if (!name || name->empty()) return;
  put_upper(*name);
  host::console_putc('(');
  put_decimal(in.line);
  host::console_puts(severity);
}

void report_error(const char* text) { report(text, SevError, false); }

void report_warning(const char* text, std::intptr_t arg) {
  // With warnings off, the count, the exit status and the argument slots all stay as they were.
  if (!state().opts.w) return;
  // Fills slot 0 only; a warning with more specifiers needs its other slots set beforehand.
  state().diag.args[0] = arg;
  report(text, SevWarning, true);
}

void error_and_recover(const char* text) {
  report_error(text);
  throw ErrorTail{};
}

void fatal_error(const char* text) {
  // Reporting first raises the exit status to at least 3 before the throw.
  report_error(text);
  throw FatalError{};
}

void poll_user_abort() {
  // Checked whether or not the status display is on; the keyboard is read only when it is on.
  if (host::take_interrupt()) fatal_error("User pressed Break/Ctrl-C");
  if (!state().settings.status_display) return;
  bool escape = false;
  // Drains every waiting key, so an Escape (27) typed behind other keys still counts and the
  // others are discarded.
  for (int key = host::poll_key(); key >= 0; key = host::poll_key()) escape |= key == 27;
  if (!escape) return;
  host::console_puts("\nAssembler aborted by user\n");
  host::console_flush();
  DiagState& d = state().diag;
  // An abort by Escape adds no error and gives status 1, unless an earlier report has set a higher
  // one.
  if (d.exit_status < 1) d.exit_status = 1;
  throw FatalError{};
}

void err_end_of_line() { error_and_recover("Unexpected end of line"); }
void err_chars_at_end() { error_and_recover("Unexpected characters at end of line"); }
void err_need_label() { error_and_recover("Statement must have a label"); }
void err_multiply_defined(const Symbol* label) {
  set_arg_symbol(0, label);
  error_and_recover("Label '%n' multiply defined");
}
void err_must_evaluate() { error_and_recover("Expression must evaluate"); }
void err_illegal_value(std::int32_t value) {
  // Slot 0 feeds the %l, so -5 prints "Illegal value (-5)".
  set_arg(0, value);
  error_and_recover("Illegal value (%l)");
}
void err_expected_comma() { error_and_recover("Expected comma after operand"); }
void err_missing_open_paren() { error_and_recover("Missing '(' in function call"); }
void err_missing_close_paren() { error_and_recover("Missing ')' after function parameter(s)"); }

void fatal_out_of_memory() { fatal_error("Out of memory, assembler aborting"); }
void fatal_unfinished_construct(const char* construct) {
  set_arg_text(0, construct);
  fatal_error("End of file reached without completion of %s construct");
}
void fatal_too_many_externals() { fatal_error("Too many external symbols ( > 65535 )"); }

}  // namespace pkt
