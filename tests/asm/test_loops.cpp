// Loops: rept, while and do/until, their bodies captured from file text or
// re-read inside macro text, and how bad bodies and endless loops end.
#include <gtest/gtest.h>
#include <string>

#include "host/host.h"
#include "source_run.h"

namespace pkt::test {
namespace {

// Each case assembles a short source string and compares the text its inform lines print, and the
// diagnostics with their line numbers, to what the row lists. Loops show their work through
// counters and inform output, so a wrong number of passes changes the printed lines. Bodies are
// replayed both from file text and from inside macros, since the two are re-read in different
// ways. Limits that need a generated source or a pending interrupt have tests of their own after
// the table.
class Loops : public ::testing::TestWithParam<SourceCase> {};
TEST_P(Loops, AssembleAsExpected) { expect_source_case(GetParam()); }

const SourceCase LoopCases[] = {
    // rept.
    {"rept adds up", "x set 0\n rept 3\nx set x+1\n endr\n inform 0,\"%d\",x\n", {"3"}, {}},
    {"rept 0 assembles nothing of its body",
     " rept 0\n bogus\n if\n endif\n endr\n inform 0,\"after\"\n",
     {"after"},
     {}},
    {"rept with a negative count",
     " rept -1\n inform 0,\"body\"\n endr\n inform 0,\"after\"\n",
     {"after"},
     {"3: Repeat count must not be negative"}},
    {"nested blocks are captured whole",
     "n set 0\n rept 2\n rept 3\nn set n+1\n endr\n if n>3\n inform 0,\"big %d\",n\n else\n inform 0,\"small "
     "%d\",n\n "
     "endif\n endr\n",
     {"small 3", "big 6"},
     {}},
    {"rept operand error assembles the body once",
     " rept later\n inform 0,\"body\"\n endr\n",
     {"body"},
     {"1: Expression must evaluate", "3: No corresponding rept"}},
    {"text after the count",
     " rept 2,3\n endr\n",
     {},
     {"1: Unexpected characters at end of line", "2: No corresponding rept"}},
    // Closers that do not match are reported once and drop the block.
    {"a closer of another loop",
     " rept 2\n inform 0,\"body\"\n endw\n until 1\n endr\n inform 0,\"after\"\n",
     {"after"},
     {"3: expecting 'endr' at this point"}},
    {"a closer inside a nested if",
     " while 1\n if 1\n endw\n endif\n endw\n",
     {},
     {"3: expecting 'endif/endc' at this point"}},
    // while and do.
    {"while re-evaluates its condition",
     "x set 0\n while x<3\n inform 0,\"%d\",x\nx set x+1\n endw\n",
     {"0", "1", "2"},
     {}},
    {"while 0 skips its body", " while 0\n bogus\n endw\n inform 0,\"after\"\n", {"after"}, {}},
    {"an unknown condition at endw counts as zero",
     "c equs \"1\"\n while c\n inform 0,\"once\"\nc equs \"later\"\n endw\n",
     {"once"},
     {}},
    {"do runs its body at least once", " do\n inform 0,\"once\"\n until 1\n", {"once"}, {}},
    {"do until a condition", "x set 0\n do\nx set x+1\n until x>=4\n inform 0,\"%d\",x\n", {"4"}, {}},
    {"closers without their loops",
     " endr\n endw\n until 1\n",
     {},
     {"1: No corresponding rept", "2: No corresponding while", "3: No corresponding do"}},
    // Loops inside memory text re-read it in place.
    {"rept inside a macro",
     "m macro\n rept \\1\n inform 0,\"r\\1\"\n endr\n endm\n m 2\n m 0\n m 1\n",
     {"r2", "r2", "r1"},
     {}},
    {"rept 0 inside a macro passes nested loops over",
     "m macro\n rept 0\n rept 2\n bogus\n endr\n endr\n inform 0,\"after\"\n endm\n m\n",
     {"after"},
     {}},
    {"while inside a macro",
     "m macro\ni set 0\n while i<\\1\n inform 0,\"%d\",i\ni set i+1\n endw\n endm\n m 2\n",
     {"0", "1"},
     {}},
    {"loops of different kinds nest",
     "i set 0\n rept 2\n do\ni set i+1\n until i&1=0\n endr\n inform 0,\"%d\",i\n",
     {"4"},
     {}},
    // Inputs that end inside a loop.
    {"a source ending inside a rept",
     " inform 0,\"before\"\n rept 2\n inform 0,\"body\"\n",
     {"before"},
     {"2: End of file reached without completion of endr construct"}},
    {"a source ending inside an if of a rept body",
     " rept 2\n if 1\n endr\n",
     {},
     {"3: expecting 'endif/endc' at this point",
      "1: End of file reached without completion of endif/endc construct"}},
    {"a macro body that leaves its rept open",
     "m macro\n rept 2\n endm\n m\n",
     {},
     {"3: expecting 'endr' at this point", "1: End of file reached without completion of endr construct"}},
    {"mexit inside a rept",
     "m macro\n rept 2\n mexit\n endr\n endm\n inform 0,\"call\"\n m\n",
     {"call"},
     {"7: Fatal error - macro exited with unterminated rept loop"}},
    {"an until that fails leaves its loop open",
     " do\n inform 0,\"body\"\n until later\n",
     {"body"},
     {"3: Expression must evaluate", "3: Fatal error - macro exited with unterminated do loop"}},
};

// Every row becomes a separate test that GoogleTest names by its index, so a row inserted in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Directives, Loops, ::testing::ValuesIn(LoopCases));

TEST(LoopLimits, ABodyLargerThanTheCaptureBufferIsFatal) {
  std::string source = " rept 2\n";
  // One line is 113 characters: 11 before the x run, 100 in it and 2 after. Starting from the 8
  // characters of the rept line, the loop stops after 301 lines at 34021.
  const std::string line = " inform 0,\"" + std::string(100, 'x') + "\"\n";
  while (source.size() < 34000) source += line;
  source += " endr\n inform 0,\"after\"\n";
  SourceRun r = assemble_source(source);
  EXPECT_EQ(r.status, 3);
  // Must be an ASSERT: the next line indexes the first error, which an empty list would not have.
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_NE(r.errors[0].find("Replicated text too big"), std::string::npos);
  // Neither the body nor "after" is printed, so the run stops at the fatal error instead of
  // dropping the loop and going on.
  EXPECT_EQ(r.printed, Lines{});
}

TEST(LoopLimits, AnEndlessWhileStaysInterruptible) {
  host::request_interrupt();
  SourceRun r = assemble_source(" while 1\nx set 1\n endw\n");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.errors, Lines{"3: User pressed Break/Ctrl-C"});
}

TEST(LoopLimits, AnEndlessEmptyDoStaysInterruptible) {
  host::request_interrupt();
  SourceRun r = assemble_source(" do\n until 0\n");
  EXPECT_EQ(r.errors, Lines{"2: User pressed Break/Ctrl-C"});
}

}  // namespace
}  // namespace pkt::test
