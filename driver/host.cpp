// The host layer on POSIX systems: environment, files, directory search and child processes.
#include "host.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "text.h"

// Carries out the driver's file, environment, signal and child-process work with POSIX calls.
// Names in the driver's form pass through native_path, or through native_own_file for files the
// driver makes itself, just before the system call that needs them. That mapping and the wildcard
// search both read directories through entry_names and build paths with join. Failures come back
// as status values or empty results, not as exceptions. The state kept here is the interrupt flag,
// set by a signal handler and read through interrupted(). Children get `environ`, so a set_env
// call affects only children spawned after it.
extern char** environ;

namespace hcdrv::host {
namespace {

constexpr size_t read_chunk_size = 65536;
constexpr mode_t new_file_mode = 0666;  // before the umask
constexpr int replace_existing = 1;     // setenv replaces a value already set
// A child ended by a signal reports this plus the signal's number, as a shell does.
constexpr int signal_status_base = 128;

// Raised by the signal handler, read by the run.
volatile std::sig_atomic_t interrupt_flag = 0;

// A handler may run in the middle of almost any library call, so it does no more than store to the
// flag. Nothing clears the flag, so an interrupt stays visible for the rest of the run.
extern "C" void note_interrupt(int) { interrupt_flag = 1; }
// Caught rather than ignored, so that the children start with the default action: a write
// past the file-size limit then fails with EFBIG, as on a full disk, instead of ending the run.
extern "C" void note_file_too_large(int) {}

// Uses lstat, so a link counts as existing under its own name even when its target is gone.
bool exists_exactly(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// An empty `dir` means the current directory, and one that cannot be opened gives an empty list.
// `.` and `..` are included.
std::vector<std::string> entry_names(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return names;
  while (dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
  ::closedir(d);
  // readdir promises no order. Sorting makes the case-blind lookup repeatable: with both `Foo.h`
  // and `foo.h` present, `Foo.h` is found first.
  std::sort(names.begin(), names.end());
  return names;
}

// An empty prefix stands for the current directory and must not gain a `/`, which would turn a
// relative name into an absolute one.
std::string join(const std::string& prefix, const std::string& component) {
  if (prefix.empty()) return component;
  if (prefix.back() == '/') return prefix + component;
  return prefix + "/" + component;
}

// Finds the entry of `dir` equal to `component` ignoring case; empty when there is none.
std::string entry_ignoring_case(const std::string& dir, const std::string& component) {
  for (const std::string& name : entry_names(dir))
    if (equal_ignoring_case(name, component)) return name;
  return {};
}

// Matches a name against a pattern with `*` and `?`, ignoring case.
bool wildcard_match(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || to_lower_ascii(pattern[p]) == to_lower_ascii(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // Let `*` match nothing at first, and remember where to come back to if the rest does not
      // fit.
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      // On a mismatch the latest `*` takes one more character and matching restarts behind it.
      // With `*.c` and `a.c.c`, the first `.c` leaves text over, so the star grows until it covers
      // `a.c` and the final `.c` matches.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// The directory part mapped like any name, the last component as it stands.
std::string native_own_file(const std::string& name) {
  size_t cut = name.find_last_of("\\/");
  if (cut == std::string::npos) return name;
  // The cut keeps the separator with the directory part, and native_path preserves it, so the two
  // halves can simply be put together: `TMP\Ab.x` becomes `tmp/` plus `Ab.x` when only `tmp`
  // exists.
  return native_path(name.substr(0, cut + 1)) + name.substr(cut + 1);
}

}  // namespace

void merge_stderr_into_stdout() {
  std::fflush(stderr);
  ::dup2(STDOUT_FILENO, STDERR_FILENO);
}

void write_stdout(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

std::optional<std::string> get_env(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

void set_env(const std::string& name, const std::string& value) {
  ::setenv(name.c_str(), value.c_str(), replace_existing);
}

std::string native_path(std::string_view name) {
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  // An exact match wins, which also spares the directory reads below.
  if (path.empty() || exists_exactly(path)) return path;

  std::string result = path.front() == '/' ? "/" : "";
  size_t start = result.size();
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string component = path.substr(start, end - start);
    if (!component.empty()) {
      std::string candidate = join(result, component);
      if (component != "." && component != ".." && !exists_exactly(candidate)) {
        std::string found = entry_ignoring_case(result, component);
        // From the first component without a match on, the rest is kept as written, so a name that
        // does not exist yet still gets a usable path: with only `inc` present, `INC\Sub\x.h`
        // becomes `inc/Sub/x.h`.
        if (found.empty()) return join(result, path.substr(start));
        candidate = join(result, found);
      }
      result = candidate;
    }
    if (end == path.size()) break;
    start = end + 1;
  }
  // The loop drops empty components and with them a closing `/`. It is put back because
  // native_own_file appends a file name directly to the result.
  if (path.back() == '/' && result.back() != '/') result += '/';
  return result;
}

int read_file(const std::string& name, std::string& out, size_t max_size) {
  std::string path = native_path(name);
  // Opening a directory for reading can succeed on POSIX systems, and only the reads would then
  // fail, so directories are turned away first.
  if (is_directory(name)) return status_failed;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return status_failed;
  out.clear();
  char buffer[read_chunk_size];
  size_t got;
  // Stops at the first chunk that passes the limit, so `out` never holds more than `max_size` plus
  // one chunk. A file of exactly `max_size` bytes is still accepted.
  while (out.size() <= max_size && (got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
    out.append(buffer, got);
  std::fclose(f);
  if (out.size() <= max_size) return status_ok;
  out.clear();
  return status_too_large;
}

bool is_directory(const std::string& name) {
  struct stat st;
  return ::stat(native_path(name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_readable_file(const std::string& name) {
  std::string path = native_path(name);
  struct stat st;
  // Directories are excluded explicitly, since they can pass the R_OK test too.
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::access(path.c_str(), R_OK) == 0;
}

int create_new_file(const std::string& name) {
  // O_EXCL makes the check and the creation one step, so two runs trying the same name cannot both
  // succeed.
  int fd = ::open(native_own_file(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, new_file_mode);
  if (fd < 0) return errno == EEXIST ? status_exists : status_failed;
  ::close(fd);
  return status_ok;
}

int remove_own_file(const std::string& name) {
  return ::unlink(native_own_file(name).c_str()) == 0 ? status_ok : status_failed;
}

int write_own_file(const std::string& name, std::string_view data) {
  int fd = ::open(native_own_file(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                  new_file_mode);
  if (fd < 0) return status_open_failed;
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    // A signal before any byte was written is no failure, so the same write is tried again. A
    // short write just moves `done` forward.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      return status_failed;
    }
    done += static_cast<size_t>(n);
  }
  // Some file systems report a failed write only at close, so its result counts as well.
  return ::close(fd) == 0 ? status_ok : status_failed;
}

std::vector<DirEntry> find_files(const std::string& pattern) {
  std::vector<DirEntry> found;
  std::string path = pattern;
  std::replace(path.begin(), path.end(), '\\', '/');
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  if (last.empty()) return found;

  if (last.find_first_of("*?") == std::string::npos) {
    // Without wildcards the name is looked up directly, and the entry returned carries the
    // spelling found on disk, not the one asked for.
    std::string mapped = native_path(pattern);
    struct stat st;
    if (::stat(mapped.c_str(), &st) != 0) return found;
    size_t cut = mapped.rfind('/');
    found.push_back({cut == std::string::npos ? mapped : mapped.substr(cut + 1), S_ISDIR(st.st_mode)});
    return found;
  }
  std::string native_dir = dir.empty() ? "" : native_path(dir);
  for (const std::string& name : entry_names(native_dir)) {
    if (!wildcard_match(last, name)) continue;
    struct stat st;
    bool is_dir = ::stat(join(native_dir, name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    found.push_back({name, is_dir});
  }
  return found;
}

// P_tmpdir is the C library's built-in constant; the environment is not consulted.
std::string system_temp_directory() { return P_tmpdir; }

int spawn_and_wait(const std::string& path, const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // The pointers borrow from `argv`, which outlives the call. The cast only satisfies the
  // signature of posix_spawn, which does not modify the strings.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // Text still buffered here would otherwise appear after the child's output.
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t pid;
  std::string native = native_path(path);
  if (::posix_spawn(&pid, native.c_str(), nullptr, nullptr, args.data(), environ) != 0) return status_failed;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return status_failed;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child killed by SIGINT (2) gives 130.
  return signal_status_base + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

void install_interrupt_handlers() {
  struct sigaction action = {};
  action.sa_handler = note_interrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // waiting for a child goes on after the signal
  for (int signal : {SIGINT, SIGTERM}) ::sigaction(signal, &action, nullptr);
  action.sa_handler = note_file_too_large;
  ::sigaction(SIGXFSZ, &action, nullptr);
}

bool interrupted() { return interrupt_flag != 0; }

}  // namespace hcdrv::host
