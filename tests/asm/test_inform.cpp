// The message directives: inform's text, arguments and severities, and fail.
#include <gtest/gtest.h>
#include <ostream>

#include "core/core_state.h"
#include "source_run.h"

namespace pkt::test {
namespace {

// One source text with what its run must give. Both lists are compared whole and in order, so an
// empty list demands that nothing of its kind appears.
struct InformCase {
  const char* source;
  // Holds the part of a message put out before an error too: "a %d b" without an argument leaves
  // "a ".
  Lines printed;
  // Each entry is the source line number, a colon and the message text.
  Lines errors;
};

// Failures name the case.
void PrintTo(const InformCase& c, std::ostream* os) { *os << c.source; }

class Inform : public ::testing::TestWithParam<InformCase> {};

TEST_P(Inform, PrintsAsExpected) {
  const InformCase& c = GetParam();
  SourceRun r = assemble_source(c.source);
  EXPECT_EQ(r.printed, c.printed) << c.source;
  EXPECT_EQ(r.errors, c.errors) << c.source;
}

// The first rows fix the formatting: 2+3*4 prints 14, so multiplication binds first; -1 as %H
// prints all 32 bits, FFFFFFFF, while $00ab loses its leading zeros.
const InformCase InformCases[] = {
    {" inform 0,\"x=%d y=%h\",10,255\n", {"x=10 y=FF"}, {}},
    {" inform 0,\"%d\",2+3*4\n", {"14"}, {}},
    {" inform 0,\"%D|%H|%S\",-5,-1,'it''s'\n", {"-5|FFFFFFFF|it's"}, {}},
    {" inform 0,\"%h %h\",0,$00ab\n", {"0 AB"}, {}},
    {" inform 0,\"100% sure, %x %%\"\n", {"100% sure, %x %%"}, {}},
    {" inform 0,'trailing %'\n", {"trailing %"}, {}},
    {" inform 0,\"\"\n", {""}, {}},
    // Errors: a message already begun is ended before the error is printed.
    {" inform 4,\"x\"\n inform -1,\"x\"\n",
     {},
     {"1: Severity value must be in range 0 to 3", "2: Severity value must be in range 0 to 3"}},
    {" inform 0,x\n inform 0\n",
     {},
     {"1: Expecting quoted string operand", "2: Expected comma after operand"}},
    {" inform 0,\"a %s b\",5\n", {"a "}, {"1: Expecting quoted string operand"}},
    {" inform 0,\"a %d b\"\n", {"a "}, {"1: Expected comma after operand"}},
    {" inform 0,\"a %d b\",undefined\n", {"a "}, {"1: Expression must evaluate"}},
    {" inform 0,\"a\",1\n", {"a"}, {"1: Unexpected characters at end of line"}},
    {" inform undefined,\"a\"\n", {}, {"1: Expression must evaluate"}},
    // Nothing printed yet: no empty line before the error.
    {" inform 0,\"%d\",undefined\n", {}, {"1: Expression must evaluate"}},
};

INSTANTIATE_TEST_SUITE_P(Texts, Inform, ::testing::ValuesIn(InformCases));

// Severity 1 to 3 messages carry the position prefix of warnings, errors and
// fatal errors; the line they name is the inform line.
TEST(InformSeverity, PrefixCountAndExitStatus) {
  struct Case {
    int severity;
    // The row with "/ow-" expects the same warning and count as the row without it.
    std::vector<std::string> switches;
    // Starts at the bracket that closes the line number; not used for severity 0.
    const char* prefix;
    int status;
    bool goes_on;
  } cases[] = {
      {0, {}, "", 0, true},
      {1, {}, ") : Warning : ", 0, true},
      {1, {"/ow-"}, ") : Warning : ", 0, true},
      {2, {}, ") : Error : ", 3, true},
      {3, {}, ") : Fatal error : ", 3, false},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::string source = "\n inform " + std::to_string(c.severity) + ",\"v=%d\",7\n inform 0,\"next\"\n";
    SourceRun r = assemble_source_in(dir, source, c.switches);
    std::string expected = "v=7";
    // Severity 2 gives the file name, then "(2) : Error : v=7".
    if (c.severity > 0) expected = message_name(dir.file("src.s")) + "(2" + c.prefix + expected;
    EXPECT_EQ(r.output.substr(0, r.output.find('\n')), expected) << c.severity;
    EXPECT_EQ(r.status, c.status) << c.severity;
    // The newline before "next" demands a line of its own after the first message.
    EXPECT_EQ(r.output.find("\nnext\n") != std::string::npos, c.goes_on) << c.severity;
    EXPECT_EQ(core_state().diag.warning_count, c.severity == 1 ? 1 : 0) << c.severity;
    // A fatal error counts as one error, like severity 2.
    EXPECT_EQ(core_state().diag.error_count, c.severity >= 2 ? 1 : 0) << c.severity;
  }
}

// The inform before fail keeps its output, the one after it never prints, and the exit status is
// that of an error.
TEST(Fail, EndsTheAssembly) {
  SourceRun r = assemble_source(" inform 0,\"before\"\n fail\n inform 0,\"after\"\n");
  EXPECT_EQ(r.printed, Lines{"before"});
  EXPECT_EQ(r.errors, Lines{"2: Assembly failed"});
  EXPECT_EQ(r.status, 3);
}

}  // namespace
}  // namespace pkt::test
