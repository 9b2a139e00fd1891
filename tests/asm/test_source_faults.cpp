// Sources that end a run or cannot be read as text: a fatal error while an
// include opens its file, directories named as sources, and a source without
// line ends that only an interruption can stop.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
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

// Sends SIGINT to the process once a run has had time to start reading, as a
// user pressing Ctrl-C would. A run that does not stop ends the whole test
// program, since nothing else could end it.
class BreakAfterDelay {
 public:
  BreakAfterDelay() {
    host::install_break_handler();
    thread_ = std::thread([this] {
      std::this_thread::sleep_for(std::chrono::milliseconds(Delay));
      ::kill(::getpid(), SIGINT);
      for (int waited = 0; !done_; waited += Tick) {
        if (waited > Patience) {
          std::fputs("the run went on after Ctrl-C\n", stderr);
          std::_Exit(EXIT_FAILURE);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(Tick));
      }
    });
  }
  ~BreakAfterDelay() {
    done_ = true;
    thread_.join();
    host::take_interrupt();  // a break the run did not take must not reach the next one
  }
  BreakAfterDelay(const BreakAfterDelay&) = delete;
  BreakAfterDelay& operator=(const BreakAfterDelay&) = delete;

 private:
  static constexpr int Delay = 200;  // milliseconds
  static constexpr int Tick = 10;
  static constexpr int Patience = 60000;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// /dev/zero has no line end: its first "line" is one illegal character and
// the rest of it never ends.
TEST_F(SourceFaults, BreakEndsASourceWithoutLineEnds) {
  std::filesystem::create_symlink("/dev/zero", dir.path() / "zero.s");
  const std::string zero_source = test::system_name(dir.file("zero.s"));
  const std::string out = "," + test::system_name(dir.file("out"));
  const struct {
    const char* what;
    std::vector<std::string> args;
  } cases[] = {
      {"main source", {"/q", zero_source + out}},
      {"include", {"/q", test::system_name(dir.write("src.s", " include \"/dev/zero\"\n")) + out}},
  };
  for (const auto& c : cases) {
    test::RunResult r;
    {
      BreakAfterDelay user;
      r = test::run(c.args);
    }
    EXPECT_EQ(r.status, 3) << c.what;
    EXPECT_NE(r.output.find(") : Error : Illegal character '"), std::string::npos) << c.what << r.output;
    EXPECT_NE(r.output.find(") : Error : User pressed Break/Ctrl-C\n"), std::string::npos)
        << c.what << r.output;
    EXPECT_FALSE(output_left()) << c.what;
  }
}

}  // namespace
}  // namespace pkt
