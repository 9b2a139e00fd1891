// Whole runs: the clean run and its summary, the error limit, command-line
// equates, a missing source, interruption, and which files survive a run.
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <regex>

#include "assemble.h"
#include "run/assembly.h"
#include "run/command_line.h"

namespace pkt {
namespace {

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa".
std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The name messages give a file: its full path in upper case with '\' separators.
std::string canonical(const std::string& path) {
  std::string s = path;
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF, which a plain char can hold. As an example, "/tmp/a.s" becomes "\TMP\A.S".
  for (char& c : s) c = c == '/' ? '\\' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

class Driver : public ::testing::Test {
 protected:
  // The variable is removed so that a value set in the caller's environment cannot influence the
  // runs.
  void SetUp() override { ::unsetenv("ORBARM"); }
  // Builds the rest of the file list that follows the source name: the object file, an empty
  // field, then the listing. The names carry no extension, so the runs add .vxe and .lst
  // themselves.
  std::string files() const {
    return "," + test::system_name(dir.file("obj")) + ",," + test::system_name(dir.file("lst"));
  }
  test::TempDir dir;
};

// The last line deliberately has no line feed, so a test that appends statements must begin them
// with one.
const char* const CleanSource =
    "* A source of comments, blank lines and labels\n"
    "\n"
    "start\n"
    "loop:   ; a label with a colon\n"
    "  inner:\n"
    "@local\n"
    "last";

TEST_F(Driver, CleanRunPrintsBannerAndSummaryAndKeepsItsFiles) {
  std::string src = test::system_name(dir.write("src.s", CleanSource));
  auto r = test::run({src + files()});
  EXPECT_EQ(r.status, 0) << r.output;
  // Line count and time vary from run to run, so the pattern fixes only their form: a count
  // without a leading zero and exactly two decimals. regex_match has to cover the whole output, so
  // any additional message fails the test.
  std::regex expected(
      "\nTAVI ARM version 2\\.06\n\n\nAssembly completed\\.\n0 error\\(s\\) from [1-9][0-9]* lines in "
      "[0-9]+\\.[0-9][0-9] seconds\n");
  EXPECT_TRUE(std::regex_match(r.output, expected)) << r.output;
  EXPECT_TRUE(dir.exists("obj.vxe"));
  EXPECT_TRUE(dir.exists("lst.lst"));
  EXPECT_EQ(test::assemble(dir, CleanSource).output, "") << "/q prints nothing but messages";
}

// The third argument is a time in hundredths of a second. 307 prints as 3.07 and 7 as 0.07, which
// shows that the fraction is padded to two digits.
TEST_F(Driver, SummaryShowsSecondsWithTwoDigitsOfHundredths) {
  EXPECT_EQ(summary_text(2, 1204, 307),
            "\nAssembly completed.\n2 error(s) from 1204 lines in 3.07 seconds\n");
  EXPECT_EQ(summary_text(0, 9, 105), "\nAssembly completed.\n0 error(s) from 9 lines in 1.05 seconds\n");
  EXPECT_EQ(summary_text(1, 0, 7), "\nAssembly completed.\n1 error(s) from 0 lines in 0.07 seconds\n");
}

// The source has more bad lines than the limit allows: the run stops at the 64th error, so the
// last 6 of the 70 lines are never reported. The object file is gone afterwards.
TEST_F(Driver, SeventyErrorsStopAtTheLimitAndLeaveNoObject) {
  std::string source;
  for (int i = 0; i < 70; ++i) source += " nope\n";
  auto r = test::assemble(dir, source, {}, files());
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(count(r.output, "Op-code not recognised"), 64u);
  std::string src = canonical(dir.file("src.s"));
  // rfind with start position 0 can match only at the beginning, which makes this a test for a
  // prefix.
  EXPECT_EQ(r.output.rfind(src + "(1) : Error : Op-code not recognised\n nope\n" + src + "(2)", 0), 0u);
  EXPECT_NE(r.output.find(src + "(64) : Error"), std::string::npos);
  const std::string tail =
      " nope\n\nToo many errors, assembler aborting...\nErrors during pass 1 - pass 2 aborted";
  // The size is compared first because the subtraction would wrap around on an output shorter than
  // the tail.
  EXPECT_TRUE(r.output.size() > tail.size() && r.output.substr(r.output.size() - tail.size()) == tail)
      << r.output;
  EXPECT_FALSE(dir.exists("obj.vxe"));
  EXPECT_TRUE(dir.exists("lst.lst")) << "the listing is kept after errors";
}

// The echo is rebuilt from the processed line rather than copied from the source: "  MOVE   R0, R1
// ; copy" comes back as " move r0,r1", in lower case, with blanks reduced and the comment dropped.
TEST_F(Driver, ErrorsBelowTheLimitEndWithSummaryAndEchoFollowsTheEOption) {
  std::string src = canonical(dir.file("src.s"));
  const std::string message = src + "(2) : Error : Op-code not recognised\n";
  const std::string source = "ok\n  MOVE   R0, R1 ; copy\n";
  EXPECT_EQ(test::assemble(dir, source).output,
            message + " move r0,r1\nErrors during pass 1 - pass 2 aborted");
  EXPECT_EQ(test::assemble(dir, source, {"/oe-"}).output, message + "Errors during pass 1 - pass 2 aborted");
  // Uses the src.s that the calls above left in the directory, so it has to stay after them. Run
  // without /q, it also prints the summary.
  auto r = test::run({test::system_name(dir.file("src.s"))});
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.output.find("\nAssembly completed.\n1 error(s) from "), std::string::npos) << r.output;
}

// The source file does not exist, so a run that got as far as opening it would add a "Could not
// open file" message. The exact comparison proves that it stopped earlier. The last row reads its
// arguments from a file, whose 600-digit value makes the line too long.
TEST_F(Driver, CommandLineEquateErrorsEndTheRunBeforeTheSource) {
  std::string missing = test::system_name(dir.file("missing"));
  struct Case {
    std::vector<std::string> args;
    std::string output;
  } cases[] = {
      {{"/q", "/eA=B", missing}, "(COMMAND LINE) : Error : Expression must evaluate\na = b\n"},
      {{"/q", "/eS='Hi'", "/eS=1", missing}, "(COMMAND LINE) : Error : Label 's' multiply defined\ns = 1\n"},
      {{"/eA=B", missing}, std::string(BannerText) + "(COMMAND LINE) : Error : Expression must evaluate\n"},
      {{"@" + dir.write("long.cmd", "/e a=" + std::string(600, '9') + " " + missing)},
       std::string(BannerText) + "(COMMAND LINE) : Error : Line too long\n"},
  };
  for (const auto& c : cases) {
    auto r = test::run(c.args);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.output, c.output);
  }
}

// The name appears in two forms: the prefix shows it in upper case with the added extension, while
// the quoted text keeps the spelling from the command line and appends .s.
TEST_F(Driver, MissingSourceIsReportedAtLineOneWithoutSummary) {
  std::string missing = test::system_name(dir.file("missing"));
  std::string message = canonical(missing) + ".S(1) : Error : Could not open file '" + missing + ".s'\n";
  auto r = test::run({missing + files()});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.output, std::string(BannerText) + message);
  EXPECT_FALSE(dir.exists("obj.vxe"));
}

// The request is made before the run starts and is picked up while it is under way. The line at
// which that happens is not fixed, so the check begins after the line number. The object file is
// removed, but the listing stays.
TEST_F(Driver, InterruptionDuringTheRunLeavesNoOutputFile) {
  std::string source;
  for (int i = 0; i < 1200; ++i) source += "label" + std::to_string(i) + "\n";
  host::request_interrupt();
  auto r = test::assemble(dir, source, {}, files());
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.output.find(") : Error : User pressed Break/Ctrl-C\n"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Assembly completed"), std::string::npos);
  EXPECT_FALSE(dir.exists("obj.vxe"));
  EXPECT_TRUE(dir.exists("lst.lst"));
}

// The kind of output decides the extension only when the name has none: with /p, "out" becomes
// out.bin but out.img is kept.
TEST_F(Driver, ObjectExtensionFollowsTheOutputKind) {
  struct Case {
    std::vector<std::string> switches;
    std::string object, file;
  } cases[] = {
      {{}, "out", "out.vxe"},      {{"/l"}, "out", "out.obj"},     {{"/p"}, "out", "out.bin"},
      {{"/ps"}, "out", "out.bin"}, {{"/p"}, "out.img", "out.img"},
  };
  for (const auto& c : cases) {
    // A new directory for each case, because two rows expect out.bin and a file left by the first
    // would satisfy the second.
    test::TempDir d;
    // Linkable output needs a section to declare.
    const std::string source = std::string(CleanSource) + (c.file == "out.obj" ? "\n section code\n" : "");
    auto r = test::assemble(d, source, c.switches, "," + test::system_name(d.file(c.object)));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(d.exists(c.file)) << c.file;
  }
}

}  // namespace
}  // namespace pkt
