// Diagnostics: the position prefix, the % specifiers, the echo of the current
// line with its tokens printed back, warnings, counters and exit status, the
// ways of giving up, and the interruption poll.
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

#include "core/core_state.h"
#include "core/diag.h"
#include "host/host.h"
#include "input/input_state.h"
#include "run/assembly_state.h"
#include "symbols/symbol.h"

namespace pkt {
namespace {

class Diag : public ::testing::Test {
 protected:
  void SetUp() override {
    // This must come first, because the lines below write into the state it resets.
    reset_state();
    core_state().pos.files.push_back({"\\work\\src\\main.s", 1});
    core_state().pos.file = 0;
    core_state().pos.line = 12;
    core_state().opts.e = false;
    host::set_console_sink(&out);
  }
  // The sink points at a member of this fixture, so it is detached before the string is destroyed.
  void TearDown() override { host::set_console_sink(nullptr); }
  // Places a line, already in token form, where the echo reads it. The bytes must leave room in
  // the line buffer for the closing zero.
  void set_line(const std::vector<std::uint8_t>& bytes) {
    std::memcpy(input_state().line_buffer, bytes.data(), bytes.size());
    input_state().line_buffer[bytes.size()] = 0;
  }
  std::string out;
};

// The stored file name is lower case, so the upper case in the expected text comes from printing
// the prefix.
TEST_F(Diag, PrefixNamesTheFileInUpperCaseWithTheLineInParentheses) {
  report_error("Bad thing");
  EXPECT_EQ(out, "\\WORK\\SRC\\MAIN.S(12) : Error : Bad thing\n");
  EXPECT_EQ(core_state().diag.error_count, 1);
  EXPECT_EQ(core_state().diag.exit_status, 3);
}

// A file index of -1 prints the command-line prefix. A file with an empty name prints no prefix at
// all: the second output line is the fatal prefix, left without a line feed, followed by the bare
// "F" of the last report.
TEST_F(Diag, PrefixOnTheCommandLineAndForAFileWithoutName) {
  core_state().pos.file = -1;
  report_error("E");
  print_position_prefix(SevFatal);
  core_state().pos.files.push_back({"", 2});
  core_state().pos.file = 1;
  report_error("F");
  EXPECT_EQ(out, "(COMMAND LINE) : Error : E\n(COMMAND LINE) : Fatal error : F\n");
}

// Numbers are cut to the width of their specifier before printing. %d takes 16 signed bits, so
// 0x12345 becomes 0x2345, which is 9029, and 0x8000 becomes -32768. %h pads to four hex digits, %l
// takes 32 signed bits, and %c takes the low byte, so 0x141 gives 0x41, 'A'. An unknown specifier
// prints its own letter, and a single % at the end prints nothing.
TEST_F(Diag, PercentSpecifiersTakeTheArgumentSlotsInOrder) {
  // A symbol is followed by its name in the same storage, so the test lays one out in an aligned
  // buffer of size_for(8) bytes and sets the name length by hand.
  alignas(Symbol) unsigned char sym_bytes[Symbol::size_for(8)] = {};
  Symbol* sym = reinterpret_cast<Symbol*>(sym_bytes);
  sym->name_len = 8;
  std::memcpy(sym->name, "MixedCas", 8);
  struct Case {
    const char* text;
    std::intptr_t a0, a1;
    const char* shown;
  } cases[] = {
      {"%d", -1, 0, "-1"},
      {"%d", 0x12345, 0, "9029"},
      {"%d", 0x8000, 0, "-32768"},
      {"%h", 0xabc, 0, "0ABC"},
      {"%h", 0x1abcd, 0, "ABCD"},
      {"%l", -5, 0, "-5"},
      {"%l", std::intptr_t{0x80000000}, 0, "-2147483648"},
      {"%l", 1204, 0, "1204"},
      {"%c", 0x141, 0, "A"},
      {"'%s'", reinterpret_cast<std::intptr_t>("text"), 0, "'text'"},
      {"Label '%n' x", 0, 0, "Label 'MixedCas' x"},
      {"in %f", 0, 0, "in \\work\\src\\main.s"},
      {"%d then %l", 7, -8, "7 then -8"},
      {"following %%", 99, 0, "following %"},
      {"%x%", 0, 0, "x"},
  };
  for (const auto& c : cases) {
    out.clear();
    set_arg(0, c.a0);
    set_arg(1, c.a1);
    // This has to follow set_arg, because the symbol replaces the 0 that the table row put in slot
    // 0.
    if (std::string_view(c.text).find("%n") != std::string_view::npos) set_arg_symbol(0, sym);
    report_error(c.text);
    EXPECT_EQ(out, std::string("\\WORK\\SRC\\MAIN.S(12) : Error : ") + c.shown + "\n") << c.text;
  }
}

// The expected text shows how tokens map back: 254 and 255 both print as a single quote, 138 and
// 139 as angle brackets, and 133, 134 and 135 as an opening brace, a comma and a closing brace.
// The apostrophe inside the first string is printed as it stands, not doubled.
TEST_F(Diag, EchoPrintsTheLineWithTokensAsText) {
  set_line({'l', 'a', 'b', ' ', 'd', 'c', 'b', ' ', 254, 'I', 't', '\'', 's', 254,
            ',', 255, 'q', 255, ',', 138, 'x', 139, ',', 133, '1', 134,  '2', 135});
  const std::string message = "\\WORK\\SRC\\MAIN.S(12) : Error : M\n";
  report_error("M");
  EXPECT_EQ(out, message) << "e- prints the message alone";
  core_state().opts.e = true;
  out.clear();
  report_error("M");
  EXPECT_EQ(out, message + "lab dcb 'It's','q',<x>,{1,2}\n");
  // The suppression flag wins over the e option, which is still on here.
  core_state().diag.echo_suppressed = true;
  out.clear();
  report_error("M");
  EXPECT_EQ(out, message);
}

TEST_F(Diag, WarningsCountWithoutChangingTheExitStatusAndVanishUnderWMinus) {
  report_warning("Odd %d", 5);
  EXPECT_EQ(out, "\\WORK\\SRC\\MAIN.S(12) : Warning : Odd 5\n");
  EXPECT_EQ(core_state().diag.warning_count, 1);
  EXPECT_EQ(core_state().diag.error_count, 0);
  EXPECT_EQ(core_state().diag.exit_status, 0);
  // With w off a warning is neither printed nor counted, so the count stays at 1 from the first
  // call.
  core_state().opts.w = false;
  out.clear();
  report_warning("Odd %d", 6);
  EXPECT_EQ(out, "");
  EXPECT_EQ(core_state().diag.warning_count, 1);
}

TEST_F(Diag, AnOpenConsoleLineIsEndedFirst) {
  core_state().diag.console_line_open = true;
  report_error("E");
  EXPECT_EQ(out, "\n\\WORK\\SRC\\MAIN.S(12) : Error : E\n");
  EXPECT_FALSE(core_state().diag.console_line_open);
}

// The two calls differ in the type they throw, not in their text: fatal_error also prints "Error"
// and raises the same error count, which ends at 2.
TEST_F(Diag, GivingUpThrowsAfterReporting) {
  EXPECT_THROW(error_and_recover("R"), ErrorTail);
  EXPECT_THROW(fatal_error("F"), FatalError);
  EXPECT_EQ(out, "\\WORK\\SRC\\MAIN.S(12) : Error : R\n\\WORK\\SRC\\MAIN.S(12) : Error : F\n");
  EXPECT_EQ(core_state().diag.error_count, 2);
}

TEST_F(Diag, ShortEntryPointsCarryTheirMessages) {
  alignas(Symbol) unsigned char sym_bytes[Symbol::size_for(3)] = {};
  Symbol* sym = reinterpret_cast<Symbol*>(sym_bytes);
  sym->name_len = 3;
  std::memcpy(sym->name, "lab", 3);
  // Entry points without parameters are stored directly; those that need an argument are wrapped
  // in a lambda.
  struct Case {
    std::function<void()> raise;
    const char* message;
    bool fatal;
  } cases[] = {
      {err_end_of_line, "Unexpected end of line", false},
      {err_chars_at_end, "Unexpected characters at end of line", false},
      {err_need_label, "Statement must have a label", false},
      {[&] { err_multiply_defined(sym); }, "Label 'lab' multiply defined", false},
      {err_must_evaluate, "Expression must evaluate", false},
      {[] { err_illegal_value(-3); }, "Illegal value (-3)", false},
      {err_expected_comma, "Expected comma after operand", false},
      {err_missing_open_paren, "Missing '(' in function call", false},
      {err_missing_close_paren, "Missing ')' after function parameter(s)", false},
      {fatal_out_of_memory, "Out of memory, assembler aborting", true},
      {[] { fatal_unfinished_construct("rept"); }, "End of file reached without completion of rept construct",
       true},
      {fatal_too_many_externals, "Too many external symbols ( > 65535 )", true},
  };
  for (const auto& c : cases) {
    out.clear();
    bool fatal = false;
    // The exception type tells the two kinds apart: ErrorTail leaves the flag false and FatalError
    // sets it. Any other type escapes and fails the test.
    try {
      c.raise();
    } catch (const ErrorTail&) {
    } catch (const FatalError&) {
      fatal = true;
    }
    EXPECT_EQ(out, std::string("\\WORK\\SRC\\MAIN.S(12) : Error : ") + c.message + "\n");
    EXPECT_EQ(fatal, c.fatal) << c.message;
  }
}

// The pending request is noticed before report_error prints its own text, so only the interruption
// message appears and only one error is counted. Raising it also clears the request, which is why
// the second poll does not throw.
TEST_F(Diag, InterruptionIsRaisedAsFatalAtTheNextPoll) {
  host::request_interrupt();
  EXPECT_THROW(report_error("Never printed"), FatalError);
  EXPECT_EQ(out, "\\WORK\\SRC\\MAIN.S(12) : Error : User pressed Break/Ctrl-C\n");
  EXPECT_EQ(core_state().diag.error_count, 1);
  EXPECT_NO_THROW(poll_user_abort()) << "the request is taken once";
}

}  // namespace
}  // namespace pkt
