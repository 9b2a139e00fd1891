// Limits of nesting: deep parentheses, conditionals, loops, macro calls and
// includes end in a message (or assemble), never in a stack overflow; the
// output file of such a run is not left behind. Run these in the sanitizer
// build too, where the stack has less room.
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "assemble.h"
#include "input/source_files.h"

namespace pkt {
namespace {

using test::TempDir;
using Lines = std::vector<std::string>;

constexpr int Deep = 100000;

std::string repeated(const std::string& text, int n) {
  std::string out;
  out.reserve(text.size() * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

// A block opened n times over, with one statement in the middle.
std::string nested(const std::string& open, const std::string& middle, const std::string& close,
                   int n = Deep) {
  return repeated(open, n) + middle + repeated(close, n);
}

struct DeepRun {
  int status;
  Lines errors;  // "line: message"
  std::string output;
};

// Assembles source with /p into out.bin, without the echo of the line.
DeepRun assemble_deep(const TempDir& dir, const std::string& source) {
  test::RunResult r =
      test::assemble(dir, source, {"/oe-", "/p"}, "," + test::system_name(dir.file("out.bin")));
  DeepRun out{r.status, {}, r.output};
  std::istringstream lines(r.output);
  const std::string marker = ") : Error : ";
  for (std::string line; std::getline(lines, line);) {
    const std::size_t at = line.find(marker);
    if (at == std::string::npos) continue;
    const std::size_t open = line.rfind('(', at);
    out.errors.push_back(line.substr(open + 1, at - open - 1) + ": " + line.substr(at + marker.size()));
  }
  return out;
}

struct DeepCase {
  const char* what;
  std::string source;
  std::string first_error;  // empty: assembles without errors
};

TEST(Limits, DeepNestingEndsInAMessageOrAssembles) {
  const DeepCase cases[] = {
      {"parentheses past the line length", " dcd " + nested("(", "1", ")"), "1: Line too long"},
      {"parentheses as deep as a line allows", " dcd " + nested("(", "1", ")", 250), ""},
      {"unary operators as many as a line allows", " dcd " + repeated("-", 250) + "1", ""},
      {"unary operators past the line length", " dcd " + repeated("~", Deep) + "1", "1: Line too long"},
      {"true conditionals", nested(" if 1\n", " nop\n", " endif\n"), ""},
      {"conditionals inside a false branch", " if 0\n" + nested(" if 1\n", " nop\n", " endif\n") + " endif\n",
       ""},
      {"case statements", nested(" case 1\n", "", " endcase\n"), ""},
      {"rept loops", nested(" rept 1\n", " nop\n", " endr\n"), "4097: Replicated text too big"},
      {"while loops", nested(" while 0\n", "", " endw\n"), "3642: Replicated text too big"},
      {"do loops", nested(" do\n", " nop\n", " until 1\n"), "8193: Replicated text too big"},
      {"a macro body past the capture size",
       "m macro\n" + repeated(" dcd 1,2,3,4,5,6,7,8\n", 5000) + " endm\n m\n",
       "1562: Replicated text too big"},
      {"a macro calling itself", "m macro\n m\n endm\n m\n", "4: Macro calls nested too deeply"},
      {"a loop calling a macro that calls itself in a loop", "m macro\n rept 2\n m\n endr\n endm\n m\n",
       "6: Macro calls nested too deeply"},
  };
  for (const DeepCase& c : cases) {
    TempDir dir;
    DeepRun r = assemble_deep(dir, c.source);
    if (c.first_error.empty()) {
      EXPECT_EQ(r.errors, Lines{}) << c.what;
      EXPECT_EQ(r.status, 0) << c.what;
      EXPECT_TRUE(dir.exists("out.bin")) << c.what;
      continue;
    }
    ASSERT_FALSE(r.errors.empty()) << c.what << "\n" << r.output;
    EXPECT_EQ(r.errors.front(), c.first_error) << c.what;
    EXPECT_EQ(r.status, 3) << c.what;
    EXPECT_FALSE(dir.exists("out.bin")) << c.what;
  }
}

// A file including itself, directly or through a macro call or a loop, stops
// at the include limit with one message at the include that passes it.
TEST(Limits, SelfIncludeStopsAtTheIncludeLimit) {
  TempDir dir;
  const std::string self = " include \"" + test::system_name(dir.file("src.s")) + "\"\n";
  const std::string sources[] = {
      self,
      "m macro\n" + self + " endm\n m\n",
      " rept 2\n" + self + " endr\n",
  };
  for (const std::string& source : sources) {
    DeepRun r = assemble_deep(dir, source);
    ASSERT_FALSE(r.errors.empty()) << source;
    EXPECT_NE(r.errors.front().find(": Include files nested too deeply"), std::string::npos) << r.output;
    EXPECT_LE(r.errors.size(), 64u) << source;
    EXPECT_EQ(host::open_file_count(), 0) << source;
  }
}

// Includes as deep as the limit allows are read to their ends.
TEST(Limits, IncludesUpToTheLimitAreRead) {
  TempDir dir;
  const int depth = static_cast<int>(IncludeNestingLimit);
  for (int i = 1; i <= depth; ++i) {
    const std::string next =
        i < depth ? " include \"" + test::system_name(dir.file("i" + std::to_string(i + 1) + ".s")) + "\"\n"
                  : "";
    dir.write("i" + std::to_string(i) + ".s", next + " dcb " + std::to_string(i % 256) + "\n");
  }
  DeepRun r = assemble_deep(dir, " include \"" + test::system_name(dir.file("i1.s")) + "\"\n");
  EXPECT_EQ(r.errors, Lines{}) << r.output;
  const std::string deeper = " include \"" + test::system_name(dir.file("src.s")) + "\"\n";
  dir.write("i" + std::to_string(depth) + ".s", deeper);
  r = assemble_deep(dir, " include \"" + test::system_name(dir.file("i1.s")) + "\"\n");
  ASSERT_EQ(r.errors.size(), 1u) << r.output;
}

}  // namespace
}  // namespace pkt
