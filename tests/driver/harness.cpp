// Test fixture that runs the real hcdrv program with fake tools in a scratch directory.
#include "harness.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace hcdrv_test {
namespace {

// Gives each test a fresh scratch directory, starts the real driver there and reads back what it
// and the fake tools wrote. SetUp makes the directories, a link to the fake tool under each of
// these names and a default tavi.ini. start_as forks the program with env as its whole
// environment, and finish waits for it and collects its output; run and run_as join the two
// halves. The record readers turn a call number into a file name through the order kept in
// log/calls, and TearDown removes the whole tree.
const char* const tool_names[] = {
    "cppps1",  "cc1ps1",   "cc1plps1", "asps1",  "cppsat",   "cc1sat",   "cc1plsat", "assat", "cppnin",
    "cc1nin",  "cc1plnin", "asmnin",   "cppphx", "cc1phx",   "cc1plphx", "asphx",    "cppa7", "cc1a7",
    "cc1pla7", "aspkt",    "cppthb",   "cc1thb", "cc1plthb", "orblink",  "tavilink",
};

// A missing file gives no lines, so calls() is empty when no tool has run; tests compare it with
// Lines{} for that.
Lines read_lines(const std::string& path) {
  Lines lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

// Binary mode keeps CR LF pairs as they are, which the linker script tests compare byte for byte.
std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_text(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Uses lstat, so a symbolic link counts as existing even if its target does not.
bool file_exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

std::string to_backslashes(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

Lines words(const std::string& text) {
  Lines out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

void DriverRun::SetUp() {
  // mkdtemp overwrites the X characters in place, so this has to be a writable array and not a
  // pointer to a literal.
  char pattern[] = "/tmp/hcdrv-test-XXXXXX";
  root = ::mkdtemp(pattern);
  tools = root + "/tools";
  config = root + "/cfg";
  temp = root + "/temp";
  work = root + "/work";
  log = root + "/log";
  for (const std::string& dir : {tools, config, temp, work, log}) std::filesystem::create_directories(dir);
  for (const char* name : tool_names) std::filesystem::create_symlink(FAKE_TOOL, tools + "/" + name);
  // This is all the child gets: nothing is inherited from the environment of the test program.
  env = {{"PATH", "/usr/bin:/bin"}, {"FAKE_LOG", log}, {"TMP", temp}, {"TAVI_PATH", config}};
  write_config();
}

void DriverRun::TearDown() { std::filesystem::remove_all(root); }

void DriverRun::write_config_text(const std::string& file_name, const std::string& text) {
  write_text(config + "/" + file_name, text);
}

void DriverRun::write_inputs(std::initializer_list<const char*> names, const std::string& text) {
  for (const char* name : names) write_text(work + "/" + name, text);
}

// Replaces tavi.ini. The line ends are mixed, CR LF and a bare LF, so every run also has the
// driver read both kinds. The extra text is pasted in five times, once per section, and must
// therefore consist of whole lines with their own line ends.
void DriverRun::write_config(const std::string& extra) {
  std::string text = "; configuration written by the test fixture\r\n";
  for (const char* key : {"zcps1", "zcsat", "zcnin", "zcphx", "zcpkt"}) {
    text += std::string("[") + key + "]\r\n";
    text += "compiler_path = " + tools + "\r\n";
    text += "assembler_path = " + tools + "\r\n";
    text += "linker_path = " + tools + "\n";
    text += extra;
  }
  write_config_text("tavi.ini", text);
}

RunResult DriverRun::run(const std::string& program, const Lines& args) {
  return run_as(std::string(HCDRV_DIR) + "/" + program, args);
}

RunResult DriverRun::run_as(const std::string& argv0, const Lines& args) {
  return finish(start_as(argv0, args));
}

pid_t DriverRun::start(const std::string& program, const Lines& args) {
  return start_as(std::string(HCDRV_DIR) + "/" + program, args);
}

pid_t DriverRun::start_as(const std::string& argv0, const Lines& args) {
  std::string out_path = root + "/stdout", err_path = root + "/stderr";
  // A path inside HCDRV_DIR is executed as it stands; for another argv0 the hcdrv binary is
  // executed and argv0 serves only as the name it sees.
  std::string binary = argv0.starts_with(HCDRV_DIR) ? argv0 : std::string(HCDRV_DIR) + "/hcdrv";
  std::vector<std::string> env_strings;
  for (const auto& [name, value] : env)
    if (value) env_strings.push_back(name + "=" + *value);
  std::vector<char*> argv{const_cast<char*>(argv0.c_str())}, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Pointers are taken only once env_strings is complete, because a later push_back could move the
  // strings and leave them dangling.
  for (std::string& e : env_strings) envp.push_back(e.data());
  envp.push_back(nullptr);

  // The argument and environment arrays are built before the fork, so the child has nothing to
  // allocate before execve.
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
    // O_TRUNC makes a second run in the same test start with empty output, unlike the tool
    // records.
    int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // A failed chdir ends with 126 and a failed execve with 127, so neither looks like the
    // driver's own status 1.
    if (::chdir(work.c_str()) != 0) ::_exit(126);
    ::execve(binary.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::setpgid(pid, pid);  // also here, so that the group exists when start returns
  return pid;
}

RunResult DriverRun::finish(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  RunResult result;
  // A driver killed by a signal gives -1, which sets it apart from one that cleaned up and
  // returned 1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = read_text(root + "/stdout");
  result.err = read_text(root + "/stderr");
  return result;
}

bool DriverRun::wait_for_tool(const std::string& tool) const {
  constexpr auto poll = std::chrono::milliseconds(20);
  constexpr int polls = 500;  // ten seconds
  for (int i = 0; i < polls; ++i) {
    if (file_exists(log + "/started." + tool)) return true;
    std::this_thread::sleep_for(poll);
  }
  return false;
}

Lines DriverRun::calls() const { return read_lines(log + "/calls"); }

std::string DriverRun::record_path(size_t call, const char* suffix) const {
  Lines names = calls();
  // Also catches calls().size() - 1 when there were no calls: the unsigned value wraps to a huge
  // number and ends here.
  if (call >= names.size()) return {};
  // Calls count from 0 but the files from 1: if the second tool was cc1ps1, the arguments of call
  // 1 are in log/2.cc1ps1.args.
  return log + "/" + std::to_string(call + 1) + "." + names[call] + "." + suffix;
}

Lines DriverRun::args_of(size_t call) const {
  std::string path = record_path(call, "args");
  if (path.empty()) return {"<no call " + std::to_string(call) + ">"};
  return read_lines(path);
}

std::string DriverRun::env_of(size_t call) const {
  std::string path = record_path(call, "env");
  return path.empty() ? "<no call>" : read_text(path);
}

std::string DriverRun::script_of(size_t call) const {
  std::string path = record_path(call, "script");
  return path.empty() ? "<no call>" : read_text(path);
}

Lines DriverRun::temp_files() const {
  Lines names;
  for (const auto& entry : std::filesystem::directory_iterator(temp))
    names.push_back(entry.path().filename());
  // A directory iterator returns names in no fixed order, so they are sorted before tests compare
  // them.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace hcdrv_test
