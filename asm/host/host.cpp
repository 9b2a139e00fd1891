// Host layer, POSIX implementation: files by the assembler's '\' names with a
// case-insensitive fallback, the current directory, clocks, console, keyboard
// poll and the interruption flag.
#include "host/host.h"

#include "host/write_cache.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace pkt::host {

struct File {
  std::FILE* fp;
  std::unique_ptr<WriteCache> cache;  // for a file opened for writing
  std::thread behind;                 // a write behind, while it runs
  bool behind_ok = true;              // set by that write before it ends
  bool trim_at_close = false;         // old contents beyond what was written are cut off at close
};

namespace {

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// Finds the entry of dir whose name equals name without regard to case.
bool match_component(const std::string& dir, const std::string& name, std::string* found) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  bool ok = false;
  while (dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, name.c_str()) == 0) {
      *found = e->d_name;
      ok = true;
      break;
    }
  }
  ::closedir(d);
  return ok;
}

std::vector<std::string> split_components(const std::string& path) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : path) {
    if (c == '/') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

// The host form of a name: '\' read as '/'; when the exact path does not exist
// its components (all of them, or all but the last with keep_last) are matched
// without regard to case. Unmatched components are kept as written.
std::string host_name(const std::string& name, bool keep_last) {
  std::string path = name;
  for (char& c : path)
    if (c == '\\') c = '/';
  if (path.empty() || exists(path)) return path;
  std::vector<std::string> parts = split_components(path);
  std::string out = path[0] == '/' ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string dir = out;
    std::string part = parts[i];
    bool last = i + 1 == parts.size();
    if (!exists(dir + part) && !(last && keep_last)) match_component(dir, part, &part);
    out = dir + part;
    if (!last) out += '/';
  }
  return out;
}

int files_open = 0;

File* wrap(std::FILE* fp) {
  if (!fp) return nullptr;
  ++files_open;
  return new File{fp, nullptr, {}, true, false};
}

std::string* console_sink = nullptr;

volatile std::sig_atomic_t interrupt_flag = 0;

void on_interrupt(int) { interrupt_flag = 1; }

const auto program_start = std::chrono::steady_clock::now();

}  // namespace

// A directory is not a file that can be read: it is refused like a missing one.
File* open_read(const std::string& name) {
  std::FILE* fp = std::fopen(host_name(name, false).c_str(), "rb");
  struct stat st;
  if (fp && ::fstat(::fileno(fp), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(fp);
    fp = nullptr;
  }
  return wrap(fp);
}

long long regular_file_size(const std::string& name) {
  struct stat st;
  if (::stat(host_name(name, false).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}
File* open_write(const std::string& name) {
  File* f = wrap(std::fopen(host_name(name, true).c_str(), "wb"));
  if (f) f->cache = std::make_unique<WriteCache>(::fileno(f->fp));
  return f;
}

std::size_t read(File* f, void* buf, std::size_t n) { return f ? std::fread(buf, 1, n, f->fp) : 0; }

namespace {
// Lets a write behind end; its result is kept for the next one to take.
void wait_behind(File* f) {
  if (f->behind.joinable()) f->behind.join();
}

// Cuts off what a file opened by open_write_behind held beyond the bytes
// written now.
bool trim_old_contents(File* f) {
  if (!f->trim_at_close) return true;
  f->trim_at_close = false;
  return ::ftruncate(::fileno(f->fp), static_cast<off_t>(f->cache->written_end())) == 0;
}

// Only a file opened for writing has a cache; one opened for reading takes no writes.
bool write_now(File* f, const void* buf, std::size_t n) { return f->cache && f->cache->write(buf, n); }
}  // namespace

File* open_write_behind(const std::string& name) {
  const int fd = ::open(host_name(name, true).c_str(), O_WRONLY | O_CREAT, 0666);
  if (fd < 0) return nullptr;
  std::FILE* fp = ::fdopen(fd, "wb");  // does not truncate
  if (!fp) {
    ::close(fd);
    return nullptr;
  }
  File* f = wrap(fp);
  f->cache = std::make_unique<WriteCache>(fd);
  struct stat st;
  f->trim_at_close = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);  // not a device
  return f;
}

bool write(File* f, const void* buf, std::size_t n) { return f && finish_write_behind(f) && write_now(f, buf, n); }

bool write_behind(File* f, const void* buf, std::size_t n) {
  if (!f) return false;
  const bool ok = finish_write_behind(f);
  f->behind = std::thread([f, buf, n] { f->behind_ok = write_now(f, buf, n); });
  return ok;
}

bool finish_write_behind(File* f) {
  if (!f) return false;
  wait_behind(f);
  const bool ok = f->behind_ok;
  f->behind_ok = true;
  return ok;
}

bool seek(File* f, long offset) {
  if (!f) return false;
  wait_behind(f);
  if (!f->cache) return std::fseek(f->fp, offset, SEEK_SET) == 0;
  if (offset < 0) return false;
  f->cache->seek(offset);
  return true;
}

long tell(File* f) {
  if (!f) return -1;
  wait_behind(f);
  return f->cache ? static_cast<long>(f->cache->tell()) : std::ftell(f->fp);
}

bool flush(File* f) {
  if (!f || !finish_write_behind(f)) return false;
  return f->cache ? f->cache->flush() : std::fflush(f->fp) == 0;
}

bool close(File* f) {
  if (!f) return false;
  const bool written = (f->cache ? flush(f) : finish_write_behind(f)) && trim_old_contents(f);
  const bool closed = std::fclose(f->fp) == 0 && written;
  delete f;
  --files_open;
  return closed;
}

void advise_large_pages(void* chunk, std::size_t size) {
#ifdef MADV_HUGEPAGE
  ::madvise(chunk, size, MADV_HUGEPAGE);  // a hint: refused, the chunk keeps small pages
#else
  (void)chunk;
  (void)size;
#endif
}

int open_file_count() { return files_open; }

bool remove_file(const std::string& name) { return std::remove(host_name(name, false).c_str()) == 0; }

std::string current_directory() {
  std::vector<char> buf(4096);
  while (!::getcwd(buf.data(), buf.size())) {
    if (errno != ERANGE) return "\\";
    buf.resize(buf.size() * 2);
  }
  std::string dir = buf.data();
  for (char& c : dir)
    if (c == '/') c = '\\';
  return dir;
}

std::string current_drive() { return {}; }
std::string drive_directory(char) { return {}; }

std::uint32_t clock_hundredths() {
  auto elapsed = std::chrono::steady_clock::now() - program_start;
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() /
                                    10);
}

LocalTime local_time() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday};
}

const char* get_env(const char* name) { return std::getenv(name); }

void console_write(const char* text, std::size_t n) {
  if (console_sink)
    console_sink->append(text, n);
  else
    std::fwrite(text, 1, n, stdout);
}

void console_puts(const char* text) { console_write(text, std::char_traits<char>::length(text)); }
void console_putc(char c) { console_write(&c, 1); }
void console_flush() {
  if (!console_sink) std::fflush(stdout);
}
void set_console_sink(std::string* sink) { console_sink = sink; }

int poll_key() {
  if (!::isatty(STDIN_FILENO)) return -1;
  termios saved;
  if (::tcgetattr(STDIN_FILENO, &saved) != 0) return -1;
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  unsigned char key;
  ssize_t n = ::read(STDIN_FILENO, &key, 1);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return n == 1 ? key : -1;
}

void install_break_handler() {
  struct sigaction sa {};
  sa.sa_handler = on_interrupt;
  sa.sa_flags = SA_RESTART;  // a read the signal interrupts goes on; the poll ends the run
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGINT, &sa, nullptr);
  ::sigaction(SIGTERM, &sa, nullptr);
  std::signal(SIGXFSZ, SIG_IGN);
}

bool take_interrupt() {
  if (!interrupt_flag) return false;
  interrupt_flag = 0;
  return true;
}

bool interrupt_requested() { return interrupt_flag != 0; }

void request_interrupt() { interrupt_flag = 1; }

}  // namespace pkt::host
