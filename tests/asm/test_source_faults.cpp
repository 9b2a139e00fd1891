// Sources that end a run or cannot be read as text: a fatal error while an
// include opens its file, and directories named as sources.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "host/host.h"
#include "source_run.h"

namespace pkt {
namespace {

constexpr const char* TooManyExternals = ") : Error : Too many external symbols ( > 65535 )\n";

class SourceFaults : public ::testing::Test {
 protected:
  void SetUp() override { ::unsetenv("ORBARM"); }
  // Assembles source with the object file named in the scratch directory.
  test::RunResult assemble(const std::string& source, std::vector<std::string> switches = {}) {
    return test::assemble(dir, source, std::move(switches), "," + test::system_name(dir.file("out")));
  }
  bool output_left() const { return dir.exists("out.obj") || dir.exists("out.vxe"); }

  test::TempDir dir;
};

std::string repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

// The fatal error ends the run while the include's frames are pushed: the
// includer's file is still closed exactly once.
TEST_F(SourceFaults, ExternalNumbersRunningOutAtAnIncludeEndTheRunCleanly) {
  dir.write("e.s", "");
  std::string xrefs;
  for (int i = 0; i < 65534; ++i) xrefs += " xref s" + std::to_string(i) + "\n";
  const std::string include = " include " + dir.file("e.s") + "\n";
  const struct {
    const char* what;
    std::string source;
    int failing_line;
  } cases[] = {
      {"after the imports", xrefs + include, 65535},
      {"at the last of many includes", repeated(include, 65535), 65535},
  };
  const int open_before = host::open_file_count();
  for (const auto& c : cases) {
    auto r = assemble(c.source, {"/l"});
    EXPECT_EQ(r.status, 3) << c.what;
    EXPECT_NE(r.output.find("(" + std::to_string(c.failing_line) + TooManyExternals), std::string::npos)
        << c.what << "\n"
        << r.output.substr(0, 300);
    EXPECT_EQ(host::open_file_count(), open_before) << c.what;
    EXPECT_FALSE(output_left()) << c.what;
  }
}

TEST_F(SourceFaults, DirectoryIsNoSourceFile) {
  std::filesystem::create_directory(dir.path() / "folder.s");
  const std::string folder = test::system_name(dir.file("folder.s"));
  const std::string refused = "Could not open file '" + folder + "'\n";

  auto main = test::run({"/q", "/oe-", folder + "," + test::system_name(dir.file("out"))});
  EXPECT_EQ(main.status, 3);
  EXPECT_EQ(main.output, test::message_name(folder) + "(1) : Error : " + refused);

  auto included = assemble(" include " + folder + "\n inform 0,\"after\"\n", {"/oe-"});
  EXPECT_EQ(included.status, 3);
  EXPECT_EQ(included.output, test::message_name(dir.file("src.s")) + "(1) : Error : " + refused + "after\n" +
                                 "Errors during pass 1 - pass 2 aborted");
}

}  // namespace
}  // namespace pkt
