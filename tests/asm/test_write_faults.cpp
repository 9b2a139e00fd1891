// Faults while the output is written: a full disk (a file-size limit in a child
// process, which must not be killed by SIGXFSZ), an output name that cannot be
// created, and Ctrl-C or SIGTERM in the middle of the second pass. Each ends with
// its message and leaves no output file behind; the listing stays.
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "assemble.h"

namespace pkt {
namespace {

using test::TempDir;

constexpr int SignalStatusBase = 128;

struct ChildRun {
  int status = -1;  // exit status, or 128 + the signal that ended the child
  std::string output;
};

// Runs the assembler in a forked child working in dir (so that names can be short):
// in_child runs there first, while_running in the parent as soon as the child is
// started. What the child printed comes back through a pipe.
ChildRun assemble_in_child(const TempDir& dir, const std::vector<std::string>& args,
                           const std::function<void()>& in_child,
                           const std::function<void(pid_t)>& while_running) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    if (::chdir(dir.path().c_str()) != 0) ::_exit(SignalStatusBase);
    in_child();
    const test::RunResult r = test::run(args);
    for (std::size_t done = 0; done < r.output.size();) {
      const ssize_t n = ::write(fds[1], r.output.data() + done, r.output.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(r.status);
  }
  ::close(fds[1]);
  ChildRun run;
  if (pid > 0) while_running(pid);
  char buf[4096];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
    run.output.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int wait_status = 0;
  if (pid < 0 || ::waitpid(pid, &wait_status, 0) != pid) return run;
  run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : SignalStatusBase + WTERMSIG(wait_status);
  return run;
}

// The arguments of a child's run: src.s and the files named relative to its directory.
std::vector<std::string> arguments(const std::vector<std::string>& switches, const std::string& files) {
  std::vector<std::string> args{"/q"};
  args.insert(args.end(), switches.begin(), switches.end());
  args.push_back("src.s" + files);
  return args;
}

// Lines of labels: many symbol file records, little code.
std::string labels(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "label" + std::to_string(i) + "\n";
  return text;
}

constexpr rlim_t SizeLimit = 8192;

// Every output the run writes grows past the file-size limit in turn: the write
// fails as on a full disk, the run ends with status 3 and "Error writing object
// file", and no output file is left, also of those that were complete.
TEST(WriteFaults, AFileSizeLimitEndsTheRunAndLeavesNoOutput) {
  struct Case {
    const char* what;
    std::string source;
    std::vector<std::string> switches;
  };
  const std::string big = " rept 3000\n dcd 1,2\n endr\n";
  const Case cases[] = {
      {"executable", big, {}},
      {"pure binary", " org 0\n" + big, {"/p"}},
      {"S-records", " org 0\n" + big, {"/ps"}},
      {"linkable", " section code\n" + big, {"/l"}},
      {"group file", "a group\nb group file('g.bin')\n section s,a\n dcb 1\n section t,b\n" + big, {"/p"}},
      {"symbol file", " org 0\n dcb 1\n" + labels(2000), {"/p"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("src.s", c.source);
    const ChildRun r = assemble_in_child(
        dir, arguments(c.switches, ",out,out.sym"),
        [] {
          const rlimit fsize{SizeLimit, SizeLimit};
          ::setrlimit(RLIMIT_FSIZE, &fsize);
        },
        [](pid_t) {});
    EXPECT_EQ(r.status, 3) << c.what << "\n" << r.output;
    EXPECT_NE(r.output.find(") : Error : Error writing object file"), std::string::npos) << c.what << "\n"
                                                                                         << r.output;
    for (const char* name : {"out.vxe", "out.bin", "out.obj", "out.sym", "g.bin"})
      EXPECT_FALSE(dir.exists(name)) << c.what << ": " << name;
  }
}

// An output name that cannot be created is reported by name: the main output
// before the source is read, the symbol file when it is first written; nothing
// is left of the other files.
TEST(WriteFaults, OutputNamesThatCannotBeCreated) {
  TempDir dir;
  dir.write("src.s", " org 0\n dcb 1\nlabel\n");
  const std::string missing = test::system_name(dir.file("missing"));
  const std::string folder = test::system_name(dir.path().string());
  struct Case {
    const char* what;
    std::string files, message;
  } cases[] = {
      {"object in a missing folder", "," + missing + "\\out",
       "Could not open file '" + missing + "\\out.bin'"},
      {"object named like a folder", "," + folder + "\\", "Could not open file '" + folder + "\\'"},
      {"symbol file in a missing folder",
       "," + test::system_name(dir.file("out")) + "," + missing + "\\out.sym",
       "Could not open file '" + missing + "\\out.sym'"},
  };
  for (const Case& c : cases) {
    const test::RunResult r = test::run({"/q", "/p", test::system_name(dir.file("src.s")) + c.files});
    EXPECT_EQ(r.status, 3) << c.what;
    EXPECT_NE(r.output.find(") : Error : " + c.message + "\n"), std::string::npos) << c.what << "\n"
                                                                                   << r.output;
    EXPECT_FALSE(dir.exists("out.bin")) << c.what;
    EXPECT_FALSE(dir.exists("missing")) << c.what;
  }
}

// Waits until the file has bytes (the second pass is writing it), then sends sig.
void signal_once_written(pid_t pid, const std::string& path, int sig) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  std::error_code ec;
  while (std::chrono::steady_clock::now() < deadline) {
    if (std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) > 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ::kill(pid, sig);
}

// Ctrl-C (or SIGTERM) while the second pass writes a large image: the run ends
// with the interruption message, the image and the symbol file are deleted, the
// listing is kept.
TEST(WriteFaults, AnInterruptionDuringTheSecondPassLeavesNoOutput) {
  for (int sig : {SIGINT, SIGTERM}) {
    TempDir dir;
    // 1 GiB of zeros: far longer to write than the signal takes to arrive.
    dir.write("src.s", " org 0\nstart dcb 1\n dsb $40000000\n dcb 2\n");
    const std::string image = dir.file("out.bin");
    const ChildRun r = assemble_in_child(
        dir, arguments({"/p"}, ",out,out.sym,out.lst"), [] {},
        [&](pid_t pid) { signal_once_written(pid, image, sig); });
    EXPECT_EQ(r.status, 3) << strsignal(sig) << "\n" << r.output;
    EXPECT_NE(r.output.find(") : Error : User pressed Break/Ctrl-C\n"), std::string::npos) << r.output;
    EXPECT_FALSE(dir.exists("out.bin")) << strsignal(sig);
    EXPECT_FALSE(dir.exists("out.sym")) << strsignal(sig);
    EXPECT_TRUE(dir.exists("out.lst")) << strsignal(sig);
  }
}

}  // namespace
}  // namespace pkt
