// Conditional assembly: if/elseif/else/endif chains, skips over nested blocks,
// case statements with their option lines, the /k short macros, and the
// messages for blocks that do not match.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

#include "source_run.h"

namespace pkt::test {
namespace {

// Feeds short assembler sources through the assembler and compares what `inform` printed and which
// errors came out. Since an `inform` prints its text when its line is assembled, the printed list
// shows which branches were taken. Table entries go through the parameterised suite. The remaining
// tests assemble sources written or built in the test body, with the `/k` switch where the short
// macros are wanted. The last of them pads its source to an exact byte offset, so that a joined
// line falls across the point where the read window slides.
class Conditionals : public ::testing::TestWithParam<SourceCase> {};
TEST_P(Conditionals, AssembleAsExpected) { expect_source_case(GetParam()); }

const SourceCase ConditionalCases[] = {
    // if chains.
    {"else branch of a false if",
     " if 0\n inform 0,\"a\"\n else\n inform 0,\"b\"\n endif\n endif\n",
     {"b"},
     {"6: No corresponding 'if'"}},
    {"only the first true elseif runs",
     " if 0\n inform 0,\"a\"\n elseif 0\n inform 0,\"b\"\n elseif 1\n inform 0,\"c\"\n elseif 1\n inform "
     "0,\"d\"\n "
     "else\n inform 0,\"e\"\n endif\n",
     {"c"},
     {}},
    {"an elseif without operand is an else",
     " if 1\n inform 0,\"a\"\n elseif\n inform 0,\"b\"\n endif\n if 0\n elseif\n inform 0,\"c\"\n endc\n",
     {"a", "c"},
     {}},
    {"an elseif after the selected branch is skipped",
     " if 1\n inform 0,\"a\"\n elseif 1\n inform 0,\"b\"\n endif\n",
     {"a"},
     {}},
    {"the line after a re-read elseif keeps its number",
     " if 0\n elseif 1\n bogus\n endif\n",
     {},
     {"3: Op-code not recognised"}},
    {"nested blocks are skipped whole",
     " if 0\n if 1\n else\n inform 0,\"a\"\n endif\n inform 0,\"b\"\n else\n inform 0,\"c\"\n endif\n",
     {"c"},
     {}},
    {"a label after leading blanks counts as a label in a skip",
     " if 0\n   inner: if 1\n endif\n inform 0,\"a\"\n endif\n inform 0,\"b\"\n",
     {"b"},
     {}},
    {"endcase does not end a skip, endc does",
     " if 0\n endcase\n case 1\n endc\n inform 0,\"after\"\n",
     {"after"},
     {}},
    {"skipped lines are not assembled", " if 0\n bogus stuff,,\n endif\n inform 0,\"ok\"\n", {"ok"}, {}},
    // Faults.
    {"if without operand", " if\n inform 0,\"a\"\n endif\n", {"a"}, {"1: Unexpected end of line"}},
    {"if whose value is not known",
     " if later\n inform 0,\"a\"\n endif\n",
     {"a"},
     {"1: Expression must evaluate"}},
    {"else and endif without if",
     " else\n elseif 1\n endc\n",
     {},
     {"1: No corresponding 'if'", "2: No corresponding 'if'", "3: No corresponding 'if'"}},
    {"an if left open",
     " if 1\n if 1\n endif\n inform 0,\"end\"\n",
     {"end"},
     {"1: 'if' does not have matching endif/endc"}},
    {"the innermost open if is reported",
     " if 1\n endif\n if 1\n if 1\n",
     {},
     {"4: 'if' does not have matching endif/endc"}},
    {"a skip that reaches the end of the source",
     " inform 0,\"a\"\n if 0\n inform 0,\"b\"\n",
     {"a"},
     {"2: End of file reached without completion of if construct"}},
    {"an if left open in a macro is dropped with it",
     "m macro\n if 1\n mexit\n endif\n endm\n m\n inform 0,\"after\"\n",
     {"after"},
     {}},
    {"an endif in a macro cannot close an if outside it",
     "m macro\n \\1\n endm\n if 1\n m endif\n endif\n",
     {},
     {"5: No corresponding 'if'"}},
    // case.
    {"case with a list, a value and a catch-all",
     " case 3\n=1,2 inform 0,\"a\"\n=3\n inform 0,\"b\"\n inform 0,\"c\"\n=?\n inform 0,\"d\"\n endcase\n "
     "inform 0,\"e\"\n",
     {"b", "c", "e"},
     {}},
    {"the statement after the option list",
     " case 2\n=1,2 inform 0,\"a\"\n=3 inform 0,\"b\"\n endcase\n",
     {"a"},
     {}},
    {"a value no option matches",
     " case 9\n=1\n inform 0,\"a\"\n=2\n inform 0,\"b\"\n endcase\n inform 0,\"c\"\n",
     {"c"},
     {}},
    {"the catch-all takes what no option before it matched",
     " case 5\n=1\n inform 0,\"a\"\n=?\n inform 0,\"b\"\n=5\n inform 0,\"c\"\n endcase\n",
     {"b"},
     {}},
    {"a nested case is skipped while scanning",
     " case 2\n=1\n case 2\n=2\n inform 0,\"inner\"\n endcase\n=2\n inform 0,\"outer\"\n endcase\n",
     {"outer"},
     {}},
    {"a nested case in the selected branch",
     " case 1\n=1\n case 2\n=2 inform 0,\"a\"\n=?\n inform 0,\"b\"\n endcase\n inform 0,\"c\"\n=2\n inform "
     "0,\"d\"\n "
     "endcase\n",
     {"a", "c"},
     {}},
    {"an option that cannot be evaluated",
     " case 2\n=1,x\n inform 0,\"a\"\n=2\n inform 0,\"b\"\n endcase\nx equ 1\n",
     {"b"},
     {"2: Case choice expression cannot be evaluated"}},
    {"options without a comma between them",
     " case 1\n=1)\n inform 0,\"a\"\n=(\n=1\n inform 0,\"b\"\n endcase\n",
     {"b"},
     {"2: Missing comma in list of case options", "4: Syntax error in expression"}},
    {"case whose value is not known",
     " case later\n=1\n inform 0,\"a\"\n endcase\n",
     {"a"},
     {"1: Expression must evaluate", "2: Unexpected case option outside case statement",
      "4: No matching case statement for endcase"}},
    {"a scan that reaches the end of the source",
     " case 1\n=2\n",
     {},
     {"1: End of file reached without completion of case construct"}},
    {"a skip to endcase that reaches the end of the source",
     " case 1\n=1\n=2\n",
     {},
     {"1: End of file reached without completion of case construct"}},
};

INSTANTIATE_TEST_SUITE_P(Directives, Conditionals, ::testing::ValuesIn(ConditionalCases));

// The /k short macros, in both cases: each expands to an 'if'.
TEST(ConditionalMacros, ExpandToTheirIfs) {
  // One source defines `x` and leaves `y` undefined, which settles the ifd and ifnd rows. The
  // numeric macros compare their operand with zero, so `ifgt 0` is false and `ifge 0` is true.
  const struct {
    // Needs a blank after the macro name, because the upper-case pass searches for it to know
    // where the name ends.
    const char* call;
    bool selected;
  } cases[] = {
      {"ifd x", true},       {"ifd y", false},       {"ifnd y", true},       {"ifnd x", false},
      {"ifeq 0", true},      {"ifeq 1", false},      {"ifne 1", true},       {"ifne 0", false},
      {"ifgt 1", true},      {"ifgt 0", false},      {"iflt -1", true},      {"iflt 0", false},
      {"ifge 0", true},      {"ifge -1", false},     {"ifle 0", true},       {"ifle 1", false},
      {"ifc 'a','a'", true}, {"ifc 'a','b'", false}, {"ifnc 'a','b'", true}, {"ifnc 'a','a'", false},
  };
  // The table runs once per spelling. The upper-case run also closes its blocks with ENDC instead
  // of endif, so both closing words are covered.
  for (bool upper : {false, true}) {
    std::string source = "x equ 1\n opt c+\n";
    Lines expected;
    for (const auto& c : cases) {
      std::string call = c.call;
      // Stops at the first blank, so `ifd x` becomes `IFD x` and the operand keeps the spelling
      // under which `x` was defined.
      if (upper) std::transform(call.begin(), call.begin() + call.find(' '), call.begin(), ::toupper);
      // A block prints exactly one line, T or F, whichever way its condition goes. The printed
      // list therefore lines up with the table, and a wrong choice shows at its own index.
      source +=
          " " + call + "\n inform 0,\"T\"\n else\n inform 0,\"F\"\n " + (upper ? "ENDC" : "endif") + "\n";
      expected.push_back(c.selected ? "T" : "F");
    }
    SourceRun r = assemble_source(source, {"/k"});
    EXPECT_EQ(r.errors, Lines{}) << (upper ? "upper case" : "lower case");
    EXPECT_EQ(r.printed, expected) << (upper ? "upper case" : "lower case");
  }
}

// The first endif must close the skipped `ifd`, leaving the second to end the `if 0`. Were `ifd`
// not counted as nested, the first endif would end the skip, "a" would be printed and the second
// endif would have no matching if.
TEST(ConditionalMacros, CountAsNestedIfsInSkippedBranches) {
  SourceRun r = assemble_source(" if 0\n ifd x\n endif\n inform 0,\"a\"\n endif\n inform 0,\"b\"\n", {"/k"});
  EXPECT_EQ(r.errors, Lines{});
  EXPECT_EQ(r.printed, Lines{"b"});
}

// Without the switch the name is free, so the source can define its own `ifd` macro and call it
// with no operand.
TEST(ConditionalMacros, AreOrdinaryNamesWithoutK) {
  SourceRun r = assemble_source("ifd macro\n inform 0,\"mine\"\n endm\n ifd\n");
  EXPECT_EQ(r.errors, Lines{});
  EXPECT_EQ(r.printed, Lines{"mine"});
}

// Comment lines that bring the source to `offset` bytes.
void pad_to(std::string& source, std::size_t offset) {
  // Lands exactly on `offset`; a source already that long is left alone. The text so far must end
  // with a newline, or the '*' would not start a line.
  while (source.size() < offset) {
    const std::size_t n = std::min<std::size_t>(400, offset - source.size());
    // A comment line needs at least two bytes, the '*' and the newline, so a single remaining byte
    // becomes an empty line. With 401 bytes to fill, a 400-byte comment is followed by one
    // newline.
    source += n < 2 ? std::string(n, '\n') : "*" + std::string(n - 2, 'x') + "\n";
  }
}

// A joined line that starts before the read window slides and goes on after
// it cannot be read a second time; it is processed as it was read.
TEST(ConditionalLines, AJoinedLineAcrossTheWindowSlideIsNotLost) {
  constexpr std::size_t SlidePoint = 16384 - 512;
  std::string elseif = " if 0\n";
  // The line starts at 15866 and its ten bytes up to the newline end at 15875, so it straddles
  // 15872 and the continuation lies wholly behind that point.
  pad_to(elseif, SlidePoint - 6);
  // Counted before the elseif is appended: the newlines so far plus one give the number of the
  // line that comes next.
  const int elseif_line = static_cast<int>(std::count(elseif.begin(), elseif.end(), '\n')) + 1;
  elseif += " elseif &\n 1\n inform 0,\"sel\"\n bogus\n endif\n";
  SourceRun r = assemble_source(elseif);
  // Printing "sel" shows that the operand 1 on the continuation line was still seen.
  EXPECT_EQ(r.printed, Lines{"sel"});
  // The joined elseif takes up two source lines and the inform a third, so `bogus` is three lines
  // below the start of the elseif.
  EXPECT_EQ(r.errors, Lines{std::to_string(elseif_line + 3) + ": Op-code not recognised"});

  std::string option = " case 1\n";
  // Here the first piece, `=1 &` with its newline, covers bytes 15869 to 15873 and again crosses
  // 15872.
  pad_to(option, SlidePoint - 3);
  // The joined line reads as an option followed by its statement, so "one" belongs to the option
  // line itself and "two" to the branch below it. Losing the continuation would drop "one".
  option += "=1 &\n inform 0,\"one\"\n inform 0,\"two\"\n=2\n inform 0,\"no\"\n endcase\n";
  r = assemble_source(option);
  EXPECT_EQ(r.printed, (Lines{"one", "two"}));
  EXPECT_EQ(r.errors, Lines{});
}

}  // namespace
}  // namespace pkt::test
