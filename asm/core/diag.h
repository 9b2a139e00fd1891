// Diagnostics: the one reporting routine for errors and warnings, its message
// arguments, the counters the driver reads, and the two ways of giving up:
// ErrorTail (abandon the statement) and FatalError (end the run).
#pragma once
#include <cstdint>
#include <string_view>

namespace pkt {

// Thrown by error_and_recover: the driver resumes at its after-statement check.
struct ErrorTail {};
// Thrown by fatal_error and by a user abort: the driver goes to its finish step.
struct FatalError {};

struct DiagState {
  std::int32_t error_count = 0;
  std::int32_t warning_count = 0;
  std::uint8_t exit_status = 0;
  std::uint8_t warning_status = 0;  // what a warning raises the exit status to
  // Message argument slots, consumed in order by the % specifiers.
  std::intptr_t args[4] = {};
  std::string_view names[4];
  // Source lines are not echoed after messages while this is set.
  bool echo_suppressed = false;
  // An 'inform' message has begun a console line without ending it.
  bool console_line_open = false;
  // The line echoed after a message: the LineBuffer, as the line reader left it.
  const std::uint8_t* echo_text = nullptr;
};

// Message argument helpers: fill slot i before reporting. A name (%n) is kept
// in the slot's name area, which the slot then points at.
void set_arg(int i, std::intptr_t value);
void set_arg_text(int i, const char* text);
void set_arg_name(int i, std::string_view name);

// Prints an error, counts it, raises the exit status to at least 3; returns.
void report_error(const char* text);
// Counting alone, for messages printed elsewhere ('inform'): an error raises
// the exit status to at least 3, a warning leaves it alone.
void count_error();
void count_warning();
// Prints a warning when option w is on (arg goes into the first slot).
void report_warning(const char* text, std::intptr_t arg = 0);
// Reports the error and abandons the statement.
[[noreturn]] void error_and_recover(const char* text);
// Reports the error and ends the run.
[[noreturn]] void fatal_error(const char* text);
// Prints the file-and-line prefix followed by the severity text.
void print_position_prefix(const char* severity);

inline constexpr const char* SevError = ") : Error : ";
inline constexpr const char* SevWarning = ") : Warning : ";
inline constexpr const char* SevFatal = ") : Fatal error : ";

// Short entry points for the most frequent messages (all abandon the statement).
[[noreturn]] void err_end_of_line();                             // "Unexpected end of line"
[[noreturn]] void err_chars_at_end();                            // "Unexpected characters at end of line"
[[noreturn]] void err_need_label();                              // "Statement must have a label"
[[noreturn]] void err_multiply_defined(std::string_view label);  // "Label '%n' multiply defined"
[[noreturn]] void err_must_evaluate();                           // "Expression must evaluate"
[[noreturn]] void err_illegal_value(std::int32_t value);         // "Illegal value (%l)"
[[noreturn]] void err_expected_comma();                          // "Expected comma after operand"
[[noreturn]] void err_missing_open_paren();                      // "Missing '(' in function call"
[[noreturn]] void err_missing_close_paren();                     // "Missing ')' after function parameter(s)"
[[noreturn]] void err_opcode_not_recognised();                   // "Op-code not recognised"
// Fatal entry points.
[[noreturn]] void fatal_out_of_memory();  // "Out of memory, assembler aborting"
// "End of file reached without completion of %s construct"; the caller has set
// the current position back to where the construct began.
[[noreturn]] void fatal_unfinished_construct(const char* construct);
[[noreturn]] void fatal_too_many_externals();  // "Too many external symbols ( > 65535 )"

// Polls for a user abort (Esc under /i) and for an interruption request.
void poll_user_abort();

}  // namespace pkt
