// Test helper: runs an outside program from an argument vector (no shell) with
// empty standard input, its two output streams captured and a time limit.
#pragma once
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace pkt::test {

struct ChildResult {
  std::string failure;  // why the program could not be run; empty when it ran to its end
  int status = -1;      // exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
};

// The whole file as bytes (empty when it cannot be read).
inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

namespace child_detail {

constexpr auto PollInterval = std::chrono::milliseconds(5);
constexpr int SignalStatusBase = 128;
constexpr mode_t OutputMode = 0644;

inline int exit_status(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  return SignalStatusBase + WTERMSIG(wait_status);
}

// Waits for the child; past the limit kills it and reports false.
inline bool wait_within(pid_t pid, std::chrono::milliseconds limit, int& wait_status) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    pid_t done = ::waitpid(pid, &wait_status, WNOHANG);
    if (done == pid) return true;
    if (done < 0 && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      while (::waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
      }
      return false;
    }
    std::this_thread::sleep_for(PollInterval);
  }
}

}  // namespace child_detail

// Runs argv[0] (searched along PATH); its output goes through files in scratch.
inline ChildResult run_child(const std::vector<std::string>& argv, const std::filesystem::path& scratch,
                             std::chrono::milliseconds limit) {
  ChildResult result;
  auto out_path = scratch / "child.out";
  auto err_path = scratch / "child.err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   child_detail::OutputMode);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   child_detail::OutputMode);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int spawn_error = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawn_error != 0) {
    result.failure = argv[0] + ": " + std::strerror(spawn_error);
    return result;
  }
  int wait_status = 0;
  bool finished = child_detail::wait_within(pid, limit, wait_status);
  result.status = child_detail::exit_status(wait_status);
  result.out = read_file(out_path);
  result.err = read_file(err_path);
  if (!finished) result.failure = argv[0] + ": no end within " + std::to_string(limit.count()) + " ms";
  return result;
}

}  // namespace pkt::test
