// The line reader: how source lines come out in the LineBuffer (fields, blanks,
// comments, strings, brackets, continuation), the errors that drop a line, long
// lines across the window, memory text and the line counts.
#include <gtest/gtest.h>

#include <iterator>
#include <random>

#include "core/core_state.h"
#include "input/input_state.h"
#include "input/lexical.h"
#include "reader_fixture.h"

namespace pkt::test {
namespace {

// Feeds source text to the line reader, from files and from memory, and compares the number and
// text of the lines it delivers. Token bytes are spelled in braces in the expected text, so {'}
// stands for the byte 0xfe. Two parameterised suites cover lines that come through and lines that
// are dropped with a message; the tests after them cover window slides, pushed memory text, line
// counts and the interrupt poll. The last test reads random sources three times, with the full
// reader as the reference for both fast paths. Options and the fold table are set before reading
// begins.
struct LineCase {
  const char* name;
  std::string source;
  std::vector<ReadLine> expected;
  bool ws = true;
  bool case_sensitive = false;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineReaderCases : public ReaderFixture, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineReaderCases, DeliversTheTokenisedLines) {
  const LineCase& c = GetParam();
  core_state().opts.ws = c.ws;
  // Only the case-sensitive cases replace the table; the others rely on the state's default one,
  // which folds capitals.
  if (c.case_sensitive) core_state().opts.fold = FoldIdentity;
  EXPECT_EQ(read_text(c.source), c.expected);
  EXPECT_EQ(console, "");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineReaderCases,
    ::testing::Values(
        LineCase{"FinalLineWithoutLineEnd", "a\n b c", {{1, "a"}, {2, " b c"}}},
        LineCase{"CrLfAndLoneCr", " a\r\n b\r c\n", {{1, " a"}, {2, " b"}, {3, " c"}}},
        LineCase{"CtrlZEndsTheFile", " nop\n\x1a nop2\n", {{1, " nop"}}},
        LineCase{"CtrlZInsideALine", " nop\x1a nop2\n", {{1, " nop"}}},
        LineCase{"CommentsAndEmptyLinesAreSkipped",
                 "* star comment ' unclosed\n nop ; semi\n\n   \t \n;only\n lab\n",
                 {{2, " nop"}, {6, " lab"}}},
        LineCase{"BlanksCollapseToOneSeparator", "lab   mov\t\tr0,  r1\t\n", {{1, "lab mov r0,r1"}}},
        LineCase{"OperandBlanksVanishUnderWs", " mov r0,r1 copy\n", {{1, " mov r0,r1copy"}}},
        LineCase{"BlankAfterOperandsStartsCommentWithoutWs", " mov r0,r1 copy\n", {{1, " mov r0,r1"}}, false},
        LineCase{"LabelInColumnOne", "lab: nop\n", {{1, "lab: nop"}}},
        LineCase{"LabelAfterBlanksKeepsThreeFields",
                 "  lab: mov r0, r1 comment\n",
                 {{1, " lab: mov r0,r1"}},
                 false},
        LineCase{"LettersFoldButStringsKeepCase",
                 "LAB DCB 'AbC',\"XyZ\"\n",
                 {{1, "lab dcb {'}AbC{'},{\"}XyZ{\"}"}}},
        LineCase{"CaseKeptUnderCPlus", "LAB Mov R0\n", {{1, "LAB Mov R0"}}, true, true},
        LineCase{"DoubledQuotesStandForOne",
                 " dcb 'It''s',\"say \"\"hi\"\"\"\n",
                 {{1, " dcb {'}It's{'},{\"}say \"hi\"{\"}"}}},
        LineCase{"OtherQuoteAndSpecialsInsideStrings",
                 " dcb \"it's; a & b <c>\\\"\n",
                 {{1, " dcb {\"}it's; a & b <c>\\{\"}"}}},
        LineCase{"BracketsNestAfterBlankCommaOrBracket",
                 " mac <a b>,<x <y> z>,{<q>}\n",
                 {{1, " mac {<}a b{>},{<}x {<}y{>} z{>},{{<}q{>}}"}}},
        LineCase{"LessThanElsewhereIsOrdinary", " if x <y\n cmp<a\n", {{1, " if x<y"}, {2, " cmp<a"}}},
        LineCase{"EscapedBracketsAndStringsInsideBrackets",
                 " m <a\\>b\\<c '>' d;e>\n",
                 {{1, " m {<}a>b<c {'}>{'} d;e{>}"}}},
        LineCase{"BackslashStaysOrdinary", " m \\1,'\\2'\n", {{1, " m \\1,{'}\\2{'}"}}},
        LineCase{"AmpersandAtLineEndJoinsLines",
                 " dcb 1,&\n   \t2,&\n 3\n nop\n",
                 {{3, " dcb 1,2,3"}, {4, " nop"}}},
        LineCase{"AmpersandBeforeBlankJoinsWithoutWs", " dcb 1,& rest\n 2\n", {{2, " dcb 1,2"}}, false},
        LineCase{"AmpersandElsewhereIsOrdinary", " dcb a&b,c & d\n", {{1, " dcb a&b,c&d"}}},
        LineCase{"AmpersandContinuesBracketedText", " m <a,&\n b>\n", {{2, " m {<}a,b{>}"}}},
        LineCase{"LongestLineFits",
                 std::string(511, 'x') + "\r\n nop\n",
                 {{1, std::string(511, 'x')}, {2, " nop"}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase {
  const char* name;
  std::string source;
  std::vector<ReadLine> expected;
  std::string message;  // the console text expected after the prefix
  int error_line = 2;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class LineReaderErrors : public ReaderFixture, public ::testing::WithParamInterface<ErrorCase> {};

// The bad line is reported with its file and line number and dropped; the lines
// around it come through.
TEST_P(LineReaderErrors, ReportsAndDropsTheLine) {
  const ErrorCase& c = GetParam();
  const std::string path = dir.write("src.s", c.source);
  ASSERT_TRUE(open_source(path));
  EXPECT_EQ(read_all(), c.expected);
  // The whole console text is compared, so a second message, or an echo of the line where none is
  // expected, fails the case.
  EXPECT_EQ(console, canonical_path(path) + "(" + std::to_string(c.error_line) + ") : Error : " + c.message);
  EXPECT_EQ(core_state().diag.error_count, 1);
}

// The limit holds for the physical line, even where the excess lies in a comment that would be
// thrown away: 512 characters fail where 511 pass. It holds for the joined text too, where two
// parts of 300 fit alone but not together. Only the unclosed cases echo the line, and the echo
// shows a single quote even when the source had a double one. An unclosed bracket shares the
// message of an unclosed string.
INSTANTIATE_TEST_SUITE_P(Errors, LineReaderErrors,
                         ::testing::Values(ErrorCase{"ControlCharacterWithoutEcho",
                                                     " a\n bad\x01x\n c\n",
                                                     {{1, " a"}, {3, " c"}},
                                                     "Illegal character '\x01' (1) in input\n"},
                                           ErrorCase{"HighCharacter",
                                                     " a\n x \xc8 y\n c\n",
                                                     {{1, " a"}, {3, " c"}},
                                                     "Illegal character '\xc8' (200) in input\n"},
                                           ErrorCase{"TokenByteInsideString",
                                                     " a\n dcb '\xfe'\n c\n",
                                                     {{1, " a"}, {3, " c"}},
                                                     "Illegal character '\xfe' (254) in input\n"},
                                           ErrorCase{"UnclosedStringIsEchoed",
                                                     " a\n dcb 'abc\n c\n",
                                                     {{1, " a"}, {3, " c"}},
                                                     "No closing quote on string\n dcb 'abc\n"},
                                           ErrorCase{"UnclosedStringAtEndOfFile",
                                                     " a\n dcb \"abc",
                                                     {{1, " a"}},
                                                     "No closing quote on string\n dcb 'abc\n"},
                                           ErrorCase{"UnclosedBracket",
                                                     " a\n m <abc\n c\n",
                                                     {{1, " a"}, {3, " c"}},
                                                     "No closing quote on string\n m <abc\n"},
                                           ErrorCase{"PhysicalLineTooLong",
                                                     " a\n" + std::string(512, 'x') + "\n c\n",
                                                     {{1, " a"}, {3, " c"}},
                                                     "Line too long\n"},
                                           ErrorCase{"LongLineInsideString",
                                                     " a\n dcb '" + std::string(600, 'x') + "'\n c\n",
                                                     {{1, " a"}, {3, " c"}},
                                                     "Line too long\n"},
                                           ErrorCase{"LongComment",
                                                     " a\n nop ;" + std::string(600, 'x') + "\n c\n",
                                                     {{1, " a"}, {3, " c"}},
                                                     "Line too long\n"},
                                           ErrorCase{"JoinedLinesOverflowTheLineBuffer",
                                                     " a\n" + std::string(300, 'x') + "&\n" +
                                                         std::string(300, 'y') + "\n c\n",
                                                     {{1, " a"}, {4, " c"}},
                                                     "Line too long\n",
                                                     3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReaderFixture, JoinedLineErrorReportsTheLastPhysicalLine) {
  const std::string path = dir.write("src.s", " dcb 1,&\n 2,&\n 'x\n nop\n");
  ASSERT_TRUE(open_source(path));
  EXPECT_EQ(read_all(), (std::vector<ReadLine>{{4, " nop"}}));
  EXPECT_EQ(console, canonical_path(path) + "(3) : Error : No closing quote on string\n dcb 1,2,'x\n");
}

// Lines of every length up to the limit, crossing many window slides, come back
// whole; an over-long line that runs past the window's end is skipped to its end.
TEST_F(ReaderFixture, LongLinesAcrossWindowSlides) {
  std::string text;
  std::vector<ReadLine> expected;
  int line = 0;
  for (int i = 0; i < 400; ++i) {
    // The filler has at most 504 characters and the prefix at most four, so these lines reach 508
    // and stay within the limit of 511. Since 37 and 505 have no common factor, the 400 fillers
    // all differ in length, and line ends fall at many different places in the window.
    std::string body = "l" + std::to_string(i) + std::string(static_cast<std::size_t>(i * 37 % 505), 'q');
    text += body + (i % 3 ? "\n" : "\r\n");
    expected.push_back({++line, body});
    if (i == 200) {
      text += std::string(40000, 'z') + "\r\n";  // longer than two windows
      ++line;
    }
  }
  open("src.s", text);
  EXPECT_EQ(read_all(), expected);
  EXPECT_EQ(core_state().diag.error_count, 1);
  EXPECT_NE(console.find("(202) : Error : Line too long"), std::string::npos) << console;
}

// A joined line whose last physical line starts in the window's last bytes is
// read whole: the window slides for it.
TEST_F(ReaderFixture, ContinuationAcrossTheWindowEnd) {
  std::string text;
  while (text.size() < 15700) text += " nop\n";
  // Each line is five bytes long and the filling stops at exactly 15700, so there are 3140 of
  // them.
  const int before = static_cast<int>(text.size() / 5);
  // The 400 blanks make the physical lines long but disappear from the result. Each physical line
  // stays below 511 characters and the joined text is only 307, so no length error can hide the
  // slide. The third part starts 15700 + 108 + 503 = 16311 bytes into the file.
  const std::string a(100, 'a'), b(100, 'b'), pad(400, ' ');
  text += " dcb " + a + ",&\n" + pad + b + ",&\n" + pad + a + "\n last\n";
  open("src.s", text);
  std::vector<ReadLine> lines = read_all();
  EXPECT_EQ(console, "");
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(before + 2));
  EXPECT_EQ(lines[before], (ReadLine{before + 3, " dcb " + a + "," + b + "," + a}));
  EXPECT_EQ(lines[before + 1], (ReadLine{before + 4, " last"}));
}

// Memory text (macro bodies, loop bodies, the prelude) holds tokens already; its
// end pops the input frame and reading goes on in the file after the include point.
TEST_F(ReaderFixture, MemoryTextKeepsTokensAndReturnsToTheFile) {
  open("src.s", " first\n second\n");
  ASSERT_TRUE(fetch_line());
  // Lines in memory end with CR and the text ends with 0x1a. Letters outside the strings are
  // folded, those inside are kept. Byte 0x85 has no brace spelling of its own and shows as {133}.
  // The two CRs in a row make an empty line, which is not delivered.
  static const std::uint8_t body[] =
      "LAB DCB \xfe"
      "a'b\\x\xfe,\xff"
      "q\xff,\x8a"
      "x \xfey\xfe"
      "\x8b,\x85\r\r nop\r\x1a";
  // The push comes before read_ptr is changed, because it saves the place in the file that the end
  // of the memory text returns to.
  push_input_frame();
  input_state().read_ptr = body;
  const std::uint32_t total = input_state().total_lines;
  std::vector<ReadLine> lines = read_all();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "lab dcb {'}a'b\\x{'},{\"}q{\"},{<}x {'}y{'}{>},{133}");
  EXPECT_EQ(lines[1].text, " nop");
  EXPECT_EQ(lines[2], (ReadLine{2, " second"}));
  EXPECT_EQ(console, "");
  // Every line read counts, the ends of the memory text and of the file included.
  EXPECT_EQ(input_state().total_lines, total + 6);
}

TEST_F(ReaderFixture, RawReadingCountsOnlyFileLines) {
  open("src.s", " one <a\\>b>\n two\n");
  static const std::uint8_t body[] = " m1\r m2\r\x1a";
  // No file line has been fetched yet, so the memory lines carry number 0.
  push_input_frame();
  input_state().read_ptr = body;
  // Captured text keeps its escapes, \> included.
  EXPECT_EQ(read_all(true),
            (std::vector<ReadLine>{{0, " m1"}, {0, " m2"}, {1, " one {<}a\\>b{>}"}, {2, " two"}}));
  // In raw reading m1, m2 and the end of the memory text add nothing, unlike the normal reading in
  // the test above.
  EXPECT_EQ(input_state().total_lines, 3u);  // two lines and the end of the file
}

// The abort poll runs every 500 lines counted.
TEST_F(ReaderFixture, InterruptIsSeenAtTheFiveHundredthLine) {
  std::string text;
  for (int i = 0; i < 600; ++i) text += " nop\n";
  open("src.s", text);
  // The request is made before the first fetch and stays pending until the poll looks at it.
  host::request_interrupt();
  int lines = 0;
  EXPECT_THROW(
      {
        while (fetch_line()) ++lines;
      },
      FatalError);
  EXPECT_EQ(lines, 499);
  EXPECT_NE(console.find("(499) : Error : User pressed Break/Ctrl-C"), std::string::npos) << console;
}

// Both fast paths for common lines (the portable one and the one with vector
// instructions) give what the full reader gives: random lines of plain
// characters, blanks, tabs, long runs of them, colons and comments, with now
// and then a string, a bracket, '&', '\\', a character that is not allowed, a
// bare CR, any other byte or a line too long, under ws on and off and both
// FoldTables.
class FastPathAgainstFullReader : public ReaderFixture {
 protected:
  struct Reading {
    std::vector<ReadLine> lines;
    std::string console;
  };

  // The reset comes first because the options and the choice of path set below would be lost in
  // it. The console string belongs to the fixture and would otherwise carry messages over from the
  // previous reading.
  Reading read_with(const std::string& text, FastLines fast_lines, bool ws, bool case_sensitive) {
    reset_state();
    core_state().pos.file = 0;
    console.clear();
    core_state().opts.ws = ws;
    if (case_sensitive) core_state().opts.fold = FoldIdentity;
    input_state().fast_lines = fast_lines;
    open("src.s", text);
    // A braced list is evaluated from left to right, so the console is copied after read_all has
    // filled it. Swapping the two members would compare empty messages.
    Reading r{read_all(), console};
    close_all_sources();
    return r;
  }

  static std::string random_source(std::mt19937& rng) {
    static const std::string common = "abcxyzABCXYZ0129,#[]!{}-+$@._ \t";
    static const std::string rare[] = {":", ";", "\'", "\"", "<", ">", "&", "\\", "\x01", "\x7f", "\xe9", "\r",
                                       "\x1a", "*", "\t\t ;x", "                 ", "  \t  \t        :"};
    std::string text;
    for (int line = 0; line < 300; ++line) {
      // One line in forty, on average, gets 500 to 539 draws, which puts lengths on both sides of
      // the 511 limit; the others get 0 to 29. A rare entry may add several characters in one
      // draw, so a line can be longer than its number of draws.
      const bool long_line = rng() % 40 == 0;
      const std::size_t length = long_line ? 500 + rng() % 40 : rng() % 30;
      for (std::size_t i = 0; i < length; ++i) {
        if (rng() % 200 == 0)
          text += static_cast<char>(1 + rng() % 255);  // any byte but NUL
        else if (rng() % 12 == 0)
          text += rare[rng() % std::size(rare)];
        else
          text += common[rng() % common.size()];
      }
      text += rng() % 5 == 0 ? "\r\n" : "\n";
    }
    return text;
  }
};

TEST_F(FastPathAgainstFullReader, SameLinesAndMessages) {
  // Parity and divisibility by three are independent, so any six seeds in a row meet all four
  // settings of ws and case. The failure text names the seed, which is enough to rebuild the
  // source: the generator's sequence is fixed by the standard and no library distribution is used.
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::mt19937 rng(seed);
    const std::string text = random_source(rng);
    const bool ws = seed % 2 == 0;
    const bool case_sensitive = seed % 3 == 0;
    // The reading with fast lines off is the reference. Messages are compared as well as lines,
    // because a fast path must also report a bad line exactly as the full reader does.
    const Reading full = read_with(text, FastLines::Off, ws, case_sensitive);
    for (const FastLines path : {FastLines::Portable, FastLines::Native}) {
      const Reading fast = read_with(text, path, ws, case_sensitive);
      EXPECT_EQ(fast.lines, full.lines) << "seed " << seed << " path " << static_cast<int>(path);
      EXPECT_EQ(fast.console, full.console) << "seed " << seed << " path " << static_cast<int>(path);
    }
  }
}

}  // namespace
}  // namespace pkt::test
