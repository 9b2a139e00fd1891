// The listing file: the columns of a line image, the bytes a line generated
// and their grouping, equate values, the location after alignment, the list
// counter, expansion lines under /m, conditioned-out lines under /c, long
// lines, a statement whose bytes start in a new code block, and write errors.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <sstream>

#include "assemble.h"
#include "input/char_tables.h"
#include "input/input_state.h"
#include "output/listing_image.h"
#include "output/listing_state.h"

namespace pkt {
namespace {

using Lines = std::vector<std::string>;

// Assembles short sources with a listing file, reads that file back and compares it line by line
// with expected images. One helper runs the assembler and splits the file, checking its line ends
// on the way; another builds an expected line from its location and bytes, its text and the
// expansion mark. The parameterised cases and the tests after them cover what is listed under
// which switch, and which location and bytes stand beside it. The last two tests provoke write
// errors and compare two routines that copy raw text.
struct Listing {
  test::RunResult run;
  Lines lines;            // the lines without their CR LF
  bool crlf_ends = true;  // every line ended with CR LF
};

// Assembles source with a listing in dir and reads it back.
Listing list_source(const test::TempDir& dir, const std::string& source,
                    std::vector<std::string> switches = {}) {
  // The echo switch goes in front, so the caller's own switches follow it in the order given.
  switches.insert(switches.begin(), "/oe-");
  // The listing is the fourth name in the comma-separated list; the names before it are left empty
  // here. The CR LF flag is not named and keeps its default of true.
  Listing out{test::assemble(dir, source, switches, ",,," + test::system_name(dir.file("out.lst"))), {}};
  std::ifstream in(dir.file("out.lst"), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  std::size_t at = 0;
  for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    // The test for end > at keeps an empty line from looking at the character before its own
    // start. Once a line without CR is met the flag stays false, and from then on nothing is cut
    // from the lines.
    out.crlf_ends &= end > at && text[end - 1] == '\r';
    out.lines.push_back(text.substr(at, end - at - (out.crlf_ends ? 1 : 0)));
  }
  // Text left after the last line feed also clears the flag, while an empty file leaves it true
  // with no lines.
  out.crlf_ends &= at == text.size();
  return out;
}

// The directory goes away on return, which is harmless because the result holds copies of the
// lines and the output.
Listing list_source(const std::string& source, std::vector<std::string> switches = {}) {
  test::TempDir dir;
  return list_source(dir, source, std::move(switches));
}

// A line image: the location and bytes (columns 1 to 28), 'M' in column 29
// for an expansion line, the text from column 31.
std::string image(const std::string& location_and_bytes, const std::string& text, bool expanded = false) {
  std::string line = location_and_bytes;
  // The fullest image, a location, two words and a '+', is 8 + 1 + 8 + 1 + 8 + 1 + 1 = 28
  // characters, so nothing is cut. The two characters added next bring the text to column 31.
  line.resize(28, ' ');
  return line + (expanded ? "M " : "  ") + text;
}

TEST(Listing, ColumnsAndLineEnds) {
  const Listing l = list_source(" dcb 1,2,3,4,5,6,7,8,9\nx equ 16\n");
  EXPECT_EQ(l.run.status, 0) << l.run.output;
  EXPECT_TRUE(l.crlf_ends);
  // These lines are written out in full, so the columns are checked without the image helper.
  // Bytes 1 to 4 show as the word 04030201, highest byte first. Eight of the nine bytes fit and
  // '+' stands for the rest, yet the next line is at location 9.
  const Lines expected = {"00000000 04030201 08070605 +   dcb 1,2,3,4,5,6,7,8,9",
                          "00000009 =00000010            x equ 16"};
  EXPECT_EQ(l.lines, expected);
}

struct ListCase {
  const char* what;
  const char* source;
  Lines lines;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.what; }

class LineImages : public ::testing::TestWithParam<ListCase> {};

TEST_P(LineImages, ShowLocationBytesAndText) {
  const ListCase& c = GetParam();
  const Listing l = list_source(c.source);
  EXPECT_EQ(l.run.status, 0) << l.run.output;
  EXPECT_EQ(l.lines, c.lines);
}

// Bytes beyond whole words show as a halfword and then a byte: 10,11,12 gives 0B0A0C, while five
// bytes give a word and 05. An aligned item shows the location after padding, so mov after one
// byte is listed at 4, and code16 at hexadecimal 11 moves to 12. Lines with the listing off still
// generate bytes, which is why " list" stands at location 3 after three unseen dcb lines.
INSTANTIATE_TEST_SUITE_P(
    Listing, LineImages,
    ::testing::Values(
        ListCase{"a halfword and a last byte after the words",
                 " dcb 10,11,12\n dcb 1,2,3,4,5\n dcb 1,2,3,4,5,6,7,8\n",
                 {image("00000000 0B0A0C", " dcb 10,11,12"), image("00000003 04030201 05", " dcb 1,2,3,4,5"),
                  image("00000008 04030201 08070605", " dcb 1,2,3,4,5,6,7,8")}},
        ListCase{"equate values; comments, blank lines and tabs as written",
                 "y set -1\nz equ y+1\n* note\n\nlab:\tdcw\t$1234\t; tab\n",
                 {image("00000000 =FFFFFFFF", "y set -1"), image("00000000 =00000000", "z equ y+1"),
                  image("00000000", "* note"), image("00000000", ""),
                  image("00000000 1234", "lab:\tdcw\t$1234\t; tab")}},
        ListCase{"an aligned instruction or data item is listed at its location, without the padding",
                 " dcb 1\n mov r0,r1\n dcb 2\n dcd $11223344\n dcb 3\n code16\n dcb 4\n dcbw 2,5\n",
                 {image("00000000 01", " dcb 1"), image("00000004 E1A00001", " mov r0,r1"),
                  image("00000008 02", " dcb 2"), image("0000000C 11223344", " dcd $11223344"),
                  image("00000010 03", " dcb 3"), image("00000012", " code16"),
                  image("00000012 04", " dcb 4"), image("00000014 00050005", " dcbw 2,5")}},
        ListCase{"a section line is listed where the section goes on, without the padding",
                 " section a\n dcb 1\n section b\n dcb 2\n section a\n dcw 3\n",
                 {image("00000000", " section a"), image("00000000 01", " dcb 1"),
                  image("00000000", " section b"), image("00000000 02", " dcb 2"),
                  image("00000004", " section a"), image("00000004 0003", " dcw 3")}},
        ListCase{
            "list - twice and list + once leave the listing off; list forces it on",
            " list -\n dcb 1\n list -\n dcb 2\n list +\n dcb 3\n list\n dcb 4\n list +\n nolist\n dcb 5\n",
            {image("00000003", " list"), image("00000003 04", " dcb 4"), image("00000004", " list +")}},
        ListCase{"without /m a macro call is listed, its expansion is not",
                 "m macro\n dcb \\1\n endm\n m 7\n",
                 {image("00000000", "m macro"), image("00000000", " dcb \\1"), image("00000000", " endm"),
                  image("00000000", " m 7")}},
        ListCase{
            "without /c neither the skipped lines nor if, else, endif and case options are listed",
            " if 0\n dcb 1\n else\n dcb 2\n endif\n case 2\n=1\n dcb 3\n=2\n dcb 4\n=?\n dcb 5\n endcase\n",
            {image("00000000 02", " dcb 2"), image("00000001", " case 2"), image("00000001 04", " dcb 4")}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Listing, MacroAndLoopExpansionUnderM) {
  // The expansion has tabs between its fields and the argument in place of \1. Its bytes 07 61 62
  // show as the halfword 6107 followed by 62. The loop is listed once as written and then its body
  // twice, with the first dcw moved from location 3 to 4 by alignment.
  const Listing l = list_source(
      "m macro\n dcb \\1,'a',\"b\"\n inner <x y>\n endm\ninner macro\n endm\n m 7\n rept 2\n dcw 1\n endr\n",
      {"/m"});
  EXPECT_EQ(l.run.status, 0) << l.run.output;
  const Lines expected = {
      image("00000000", "m macro"),
      image("00000000", " dcb \\1,'a',\"b\""),
      image("00000000", " inner <x y>"),
      image("00000000", " endm"),
      image("00000000", "inner macro"),
      image("00000000", " endm"),
      image("00000000", " m 7"),
      image("00000000 610762", "\tdcb\t7,'a',\"b\"", true),
      image("00000003", "\tinner\t<x y>", true),
      image("00000003", " rept 2"),
      image("00000003", " dcw 1"),
      image("00000003", " endr"),
      image("00000004 0001", "\tdcw\t1", true),
      image("00000006 0001", "\tdcw\t1", true),
  };
  EXPECT_EQ(l.lines, expected) << "no prelude line, no endr of the expansion";
}

TEST(Listing, ConditionedOutLinesUnderC) {
  // Skipped lines show the current location and no bytes. Only " dcb 2" and "=2 dcb 4" generate a
  // byte, so the location goes from 0 to 1 and then to 2.
  const Listing l = list_source(
      " if 0\n dcb 1\n elseif 1\n dcb 2\n endif\n case 2\n=1\n dcb 3\n=2 dcb 4\n=?\n endcase\n", {"/c"});
  EXPECT_EQ(l.run.status, 0) << l.run.output;
  const Lines expected = {
      image("00000000", " if 0"),     image("00000000", " dcb 1"),   image("00000000", " elseif 1"),
      image("00000000 02", " dcb 2"), image("00000001", " endif"),   image("00000001", " case 2"),
      image("00000001", "=1"),        image("00000001", " dcb 3"),   image("00000001 04", "=2 dcb 4"),
      image("00000002", "=?"),        image("00000002", " endcase"),
  };
  EXPECT_EQ(l.lines, expected) << "a line read a second time is listed once";
}

TEST(Listing, LongLinesAreCutInsideTheImage) {
  // The source line has 7 + 302 = 309 characters, short enough for the line reader, so the cut
  // happens only in the listing: 254 columns less the 30 in front leave 224 characters of text.
  const std::string comment = "; " + std::string(300, 'c');
  const Listing l = list_source(" dcb 1 " + comment + "\n dcb 2\n");
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(l.lines[0], image("00000000 01", " dcb 1 " + comment).substr(0, 254)) << "256 bytes with CR LF";
  EXPECT_EQ(l.lines[1], image("00000001 02", " dcb 2"));
}

TEST(Listing, BytesOfAStatementInANewCodeBlock) {
  // 126 times 256 zero bytes fill the first code block up to its switch point:
  // the next statement's bytes start in the second block.
  const Listing l = list_source(" rept 126\n dsb 256\n endr\n dcd $11223344,5\n dsb 300\n");
  EXPECT_EQ(l.run.status, 0) << l.run.output;
  ASSERT_EQ(l.lines.size(), 5u);
  // 126 times 256 is 32256, or 7E00 in hexadecimal. Without /m the loop takes three listing lines
  // however often it runs, so the dcd is at index 3.
  EXPECT_EQ(l.lines[3], image("00007E00 11223344 00000005", " dcd $11223344,5"));
  EXPECT_EQ(l.lines[4], image("00007E08", " dsb 300")) << "a reservation record stores no bytes";
}

TEST(Listing, EndsWithTheLineOfEndAndKeepsErrorsOut) {
  test::TempDir dir;
  // The unknown statement is listed without bytes and leaves the location at 1, where the next dcb
  // goes. Nothing after end is listed.
  const Listing l = list_source(dir, " dcb 1\n bogus\n dcb 2\n end\n dcb 3\n");
  EXPECT_EQ(l.run.status, 3);
  EXPECT_NE(l.run.output.find("Op-code not recognised"), std::string::npos);
  const Lines expected = {image("00000000 01", " dcb 1"), image("00000001", " bogus"),
                          image("00000001 02", " dcb 2"), image("00000002", " end")};
  EXPECT_EQ(l.lines, expected) << "kept after errors, without the messages";
}

TEST(Listing, WriteErrorIsFatal) {
  // A listing larger than both write buffers reaches the disk during the pass
  // (a failed piece is seen when the next one is handed over).
  const std::string line = " dcb 1 ; a line of the listing\n";
  std::string source;
  while (source.size() < 2 * pkt::ListWriteBufferSize) source += line;
  test::TempDir dir;
  // On Linux this device can be opened but every write to it fails for lack of space. The link
  // gives it an ordinary file name inside the test directory.
  std::filesystem::create_symlink("/dev/full", dir.file("full.lst"));
  const std::string files =
      "," + test::system_name(dir.file("out")) + ",," + test::system_name(dir.file("full.lst"));
  const test::RunResult r = test::assemble(dir, source, {"/oe-"}, files);
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.output.find(") : Error : Error writing list file"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Assembly completed"), std::string::npos) << "fatal: no summary";
  EXPECT_FALSE(dir.exists("out.vxe"));

  const test::RunResult small = test::assemble(dir, " dcb 1\n", {"/oe-"}, files);
  EXPECT_EQ(small.status, 3) << "the last piece fails when the file is closed";
  EXPECT_NE(small.output.find("Error writing list file"), std::string::npos) << small.output;
  EXPECT_FALSE(dir.exists("out.vxe"));
}


// The sixteen-byte copy of a line's raw text and the word-at-a-time one agree
// on every line end (LF, CR, the end-of-text byte) at every place, and on lines
// longer than the image holds.
TEST(Listing, RawTextCopiesAgree) {
  // A fixed seed gives the same 2000 rounds on each run, so a failing round number can be
  // reproduced.
  std::mt19937 random(7);
  const std::string alphabet = std::string("ab ;\t,:") + '\n' + '\r' + static_cast<char>(EndOfText);
  for (int round = 0; round < 2000; ++round) {
    // The filler is no line end, so a round whose random part holds none runs on into it until the
    // image is full. Three of the ten letters in the alphabet end a line, which makes most copies
    // short.
    std::vector<std::uint8_t> window(WindowKeep + 64, 'x');
    const std::size_t length = random() % 300;
    for (std::size_t i = 0; i < length; ++i) window[i] = static_cast<std::uint8_t>(alphabet[random() % alphabet.size()]);
    std::string wide(ListTextRoom + ListLineEndSize, '#');
    std::string words = wide;
    const std::size_t n = copy_raw_text(window.data(), wide.data());
    ASSERT_EQ(n, copy_raw_text_words(window.data(), words.data())) << round;
    // Only the first n characters count as the result; what a block copy leaves behind them may
    // differ between the two.
    EXPECT_EQ(wide.substr(0, n), words.substr(0, n)) << round;
    const std::string expected(window.begin(), window.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_EQ(wide.substr(0, n), expected) << round;
    // A count below the room means the copy met a line end, which stays out of the count and so
    // stands at window[n]. At the full room the line was cut and any character may follow.
    if (n < ListTextRoom) {
      const std::uint8_t end = window[n];
      EXPECT_TRUE(end == '\n' || end == '\r' || end == EndOfText) << round;
    }
  }
}

}  // namespace
}  // namespace pkt
