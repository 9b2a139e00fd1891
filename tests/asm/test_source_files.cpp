// Source files: canonical paths, the FileTable, opening and include search,
// nested includes over the shared window, and the end of each input.
#include <gtest/gtest.h>

#include "core/core_state.h"
#include "input/input_state.h"
#include "reader_fixture.h"
#include "run/assembly_state.h"

namespace pkt::test {
namespace {

std::string upper(std::string s) {
  // The cast matters: std::toupper is undefined for a negative value, which a plain char holding a
  // non-ASCII byte can be.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

TEST(CanonicalPath, AbsoluteUpperCaseBackslashedAndResolved) {
  reset_state();
  const std::string cwd = upper(host::current_directory());
  // Cuts the last component, so \A\B gives \A; this is where "../c.s" must resolve.
  const std::string parent = cwd.substr(0, cwd.rfind('\\'));
  // Two 60-character directories make a 126-character path, whose components must come back at
  // full length.
  const std::string deep = "/" + std::string(60, 'd') + "/" + std::string(60, 'e') + "/f.s";
  const struct {
    std::string name, path;
  } cases[] = {
      {"/x/y/a.s", "\\X\\Y\\A.S"},
      {"/x/./y/../a.s", "\\X\\A.S"},
      {"\\x\\..\\..\\a.s", "\\A.S"},
      {"\\\\srv\\share\\a.s", "\\\\SRV\\SHARE\\A.S"},
      {"a.s", cwd + "\\A.S"},
      {"sub/./b.s", cwd + "\\SUB\\B.S"},
      {"../c.s", parent + "\\C.S"},
      {deep, "\\" + std::string(60, 'D') + "\\" + std::string(60, 'E') + "\\F.S"},
  };
  for (const auto& c : cases) EXPECT_EQ(canonical_path(c.name), c.path) << c.name;
}

TEST_F(ReaderFixture, FailedOpenReportsTheNameAsGivenAndKeepsTheCurrentFile) {
  open("main.s", " one\n two\n");
  ASSERT_TRUE(fetch_line());
  EXPECT_FALSE(include_file("nope.s"));
  EXPECT_EQ(console, core_state().pos.files[0].path + "(1) : Error : Could not open file 'nope.s'\n one\n");
  // The failed name still takes a table entry, while the message above is placed in entry 0, the
  // includer.
  EXPECT_EQ(core_state().pos.files.size(), 2u);
  EXPECT_EQ(core_state().pos.files[1].path, canonical_path("nope.s"));
  EXPECT_EQ(read_all(), (std::vector<ReadLine>{{2, " two"}}));
}

TEST_F(ReaderFixture, IncludeSearchTriesTheNameThenEachPathInOrder) {
  std::filesystem::create_directories(dir.path() / "a");
  std::filesystem::create_directories(dir.path() / "b");
  dir.write("b/x.s", "");
  dir.write("a/y.s", "");
  dir.write("b/y.s", "");
  // One path lacks a final separator and the other has it: a backslash is added only to the first,
  // giving "a\y.s" but "b/x.s".
  core_state().settings.include_paths = {dir.file("a"), dir.file("b") + "/"};
  EXPECT_EQ(find_include("x.s"), dir.file("b") + "/x.s");
  // y.s lies in both directories, so this result shows that the earlier path wins.
  EXPECT_EQ(find_include("y.s"), dir.file("a") + "\\y.s");
  EXPECT_EQ(find_include(dir.file("b/x.s")), dir.file("b/x.s"));
  // A name found nowhere comes back unchanged, which lets a failed open report it as it was
  // written.
  EXPECT_EQ(find_include("z.s"), "z.s");
}

TEST_F(ReaderFixture, FileTableGrowsAndNumbersFilesInOrder) {
  core_state().settings.linkable = true;  // only linkable output numbers its files
  const std::string path = dir.write("f.s", " nop\n");
  for (int i = 0; i < 600; ++i) {
    ASSERT_TRUE(open_source(path));
    // open_source leaves its handle in the input state, so each round closes it here and clears
    // the pointer before the next open.
    host::close(input_state().handle);
    input_state().handle = nullptr;
  }
  const std::vector<FileEntry>& files = core_state().pos.files;
  ASSERT_EQ(files.size(), 600u);
  // With 600 entries, a capacity that is a multiple of 512 must be at least 1024, so the table has
  // grown past its first block.
  EXPECT_EQ(files.capacity() % 512, 0u);
  for (std::size_t i = 0; i < files.size(); ++i) {
    // The same path opened again is not merged: each open gets its own entry, numbered from 1.
    EXPECT_EQ(files[i].path, canonical_path(path));
    EXPECT_EQ(files[i].ext_number, i + 1);
  }
}

// Lines " L<n>" numbered in a file large enough that the window slides.
std::string numbered_lines(const std::string& tag, int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += " " + tag + std::to_string(i) + "\n";
  return text;
}

struct Delivered {
  int file;
  int line;
  std::string text;
  bool operator==(const Delivered&) const = default;
};
// Lets gtest print a mismatch as file:line:text; it must share a namespace with Delivered to be
// found.
std::ostream& operator<<(std::ostream& os, const Delivered& d) {
  return os << d.file << ":" << d.line << ":" << d.text;
}

// Every includer is larger than the window and has slid before its include, and
// each include reuses the window: returning must reload exactly the right text.
TEST_F(ReaderFixture, NestedIncludesReturnToTheNextLineOfEachIncluder) {
  std::string main_text = numbered_lines("m", 4000);
  main_text.insert(main_text.find(" m3001\n"), " inc a.s\n");
  std::string a_text = numbered_lines("a", 3000);
  a_text.insert(a_text.find(" a2801\n"), " inc b.s\n");
  dir.write("a.s", a_text);
  dir.write("b.s", " b1\n b2");
  open("main.s", main_text);

  std::vector<Delivered> got;
  while (fetch_line()) {
    const std::string text = show_line(input_state().line_buffer);
    if (text.rfind(" inc ", 0) == 0) {
      // Skips the five characters of " inc ". The include line itself is not recorded, so the
      // includer's numbers jump from 3000 to 3002.
      ASSERT_TRUE(include_file(dir.file(text.substr(5))));
      continue;
    }
    got.push_back({core_state().pos.file, core_state().pos.line, text});
  }
  std::vector<Delivered> want;
  for (int i = 1; i <= 4000; ++i) {
    want.push_back({0, i <= 3000 ? i : i + 1, " m" + std::to_string(i)});
    if (i != 3000) continue;
    for (int j = 1; j <= 3000; ++j) {
      want.push_back({1, j <= 2800 ? j : j + 1, " a" + std::to_string(j)});
      // b.s is read between a2800 and a2801, so its two lines go in right there.
      if (j == 2800) want.insert(want.end(), {{2, 1, " b1"}, {2, 2, " b2"}});
    }
  }
  EXPECT_EQ(got, want);
  EXPECT_EQ(console, "");
  EXPECT_TRUE(input_state().file_frames.empty());
  EXPECT_TRUE(input_state().input_frames.empty());
  EXPECT_EQ(core_state().pos.files.size(), 3u);
}

// Each input has its own loop and conditional depths: an include starts at zero
// and the includer's come back at its end.
TEST_F(ReaderFixture, IncludeSavesAndRestoresTheNestingDepths) {
  dir.write("inc.s", " i1\n");
  open("main.s", " m1\n m2\n");
  ASSERT_TRUE(fetch_line());
  InputState& in = input_state();
  // Three different nonzero depths, so a value restored into the wrong counter would show.
  in.if_depth = 2;
  in.case_depth = 1;
  in.macro_depth = 3;
  ASSERT_TRUE(include_file(dir.file("inc.s")));
  EXPECT_EQ(in.if_depth + in.case_depth + in.macro_depth, 0);
  in.if_depth = 5;  // an if left open in an included file is dropped with it
  // This read runs through the end of inc.s, where the saved depths come back, before it reaches
  // m2.
  EXPECT_EQ(read_all(), (std::vector<ReadLine>{{1, " i1"}, {2, " m2"}}));
  EXPECT_EQ(in.if_depth, 2);
  EXPECT_EQ(in.case_depth, 1);
  EXPECT_EQ(in.macro_depth, 3);
}

struct OpenLoops {
  int while_depth, rept_depth, do_depth;
  const char* reported;
};

class UnterminatedLoop : public ReaderFixture, public ::testing::WithParamInterface<OpenLoops> {};

TEST_P(UnterminatedLoop, EndOfInputIsFatalNamingWhileThenReptThenDo) {
  const OpenLoops& c = GetParam();
  dir.write("inc.s", " i1\n");
  open("main.s", " m1\n m2\n");
  ASSERT_TRUE(fetch_line());
  ASSERT_TRUE(include_file(dir.file("inc.s")));
  // Takes the only line of inc.s, so the next fetch meets its end with the loops still open.
  ASSERT_TRUE(fetch_line());
  InputState& in = input_state();
  in.while_depth = c.while_depth;
  in.rept_depth = c.rept_depth;
  in.do_depth = c.do_depth;
  EXPECT_THROW(fetch_line(), FatalError);
  EXPECT_EQ(console.substr(0, console.find('\n')),
            core_state().pos.files[1].path + "(2) : Error : Fatal error - macro exited with unterminated " +
                c.reported + " loop");
}

// Each case opens the reported loop plus those of lower rank: with depths 0, 2, 1 rept is named
// although a do is open too.
INSTANTIATE_TEST_SUITE_P(Loops, UnterminatedLoop,
                         ::testing::Values(OpenLoops{1, 1, 1, "while"}, OpenLoops{0, 2, 1, "rept"},
                                           OpenLoops{0, 0, 1, "do"}));

}  // namespace
}  // namespace pkt::test
