// Source files: the FileTable with canonical paths, opening files into the one
// shared read window, include search, the FileFrame and InputFrame stacks, window
// sliding and resynchronisation, and the end of each input.
#include "input/source_files.h"

#include <cctype>
#include <cstring>
#include <functional>
#include <string_view>

#include "core/core_state.h"
#include "core/ext_numbers.h"
#include "core/text.h"
#include "host/host.h"
#include "input/char_tables.h"
#include "input/input_state.h"

namespace pkt {

namespace {

constexpr std::size_t FileTableGrowth = 512;
constexpr std::size_t SlideStep = WindowSize - WindowKeep;

bool is_drive_prefix(const std::string& s) {
  return s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':';
}

// The absolute form of a name already in upper case with '\' separators.
std::string absolute_name(const std::string& s) {
  if (s.rfind("\\\\", 0) == 0) return s;
  const std::string drive = host::current_drive();
  if (!s.empty() && s[0] == '\\') return drive + s;
  // Drive letters mean something only on hosts that have drives.
  if (!drive.empty() && is_drive_prefix(s)) {
    if (s.size() > 2 && s[2] == '\\') return s;
    return host::drive_directory(s[0]) + "\\" + s.substr(2);
  }
  std::string dir = host::current_directory();
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  return drive + dir + s;
}

// Drops "." components and resolves ".." ones, never going past the root or a
// drive's colon.
std::string drop_dot_components(const std::string& s) {
  std::size_t root = 0;
  if (s.rfind("\\\\", 0) == 0)
    root = 2;
  else if (is_drive_prefix(s))
    root = s.size() > 2 && s[2] == '\\' ? 3 : 2;
  else if (!s.empty() && s[0] == '\\')
    root = 1;
  std::string out = s.substr(0, root);
  std::vector<std::size_t> starts;  // where each kept directory component begins in out
  for (std::size_t i = root;;) {
    std::size_t sep = s.find('\\', i);
    if (sep == std::string::npos) {
      out.append(s, i, std::string::npos);
      return out;
    }
    std::string_view comp(s.data() + i, sep - i);
    i = sep + 1;
    if (comp == ".") continue;
    if (comp == "..") {
      if (!starts.empty()) {
        out.resize(starts.back());
        starts.pop_back();
      }
      continue;
    }
    starts.push_back(out.size());
    out.append(comp);
    out += '\\';
  }
}

// Loads the window from the current file at the current window offset.
std::size_t load_window(std::uint8_t* at, std::size_t want) {
  InputState& in = input_state();
  std::size_t got = host::read(in.handle, at, want);
  if (got < want) at[got] = EndOfText;
  in.window[WindowSize] = 0;  // stop byte: never part of a line
  in.file_generation = ++in.generation;
  return got;
}

// A file is read for as long as it lasts, line ends or not: an interruption
// is taken at every window load, not only every so many lines.
void take_break() {
  if (host::interrupt_requested()) poll_user_abort();
}

void add_file_entry(const std::string& path) {
  std::vector<FileEntry>& files = core_state().pos.files;
  if (files.size() == files.capacity()) files.reserve(files.capacity() + FileTableGrowth);
  files.push_back(FileEntry{path, take_ext_number()});
}

}  // namespace

std::string canonical_path(const std::string& name) {
  std::string s = name;
  for (char& c : s)
    if (c == '/') c = '\\';
  s = absolute_name(s);
  return drop_dot_components(ascii_upper(s));
}

bool open_source(const std::string& name) {
  InputState& in = input_state();
  add_file_entry(canonical_path(name));
  // The name as given is opened: the host layer maps it, and its own case picks
  // the right file where names differ only in case.
  host::File* f = host::open_read(name);
  if (!f) {
    set_arg_text(0, name.c_str());
    report_error("Could not open file '%s'");
    return false;
  }
  SourcePosition& pos = core_state().pos;
  pos.file = static_cast<int>(pos.files.size() - 1);
  in.handle = f;
  in.window_offset = 0;
  load_window(in.window, WindowSize);
  pos.line = 0;
  in.read_ptr = in.window;
  in.at_end = false;
  return true;
}

std::string find_include(const std::string& name) {
  if (host::File* f = host::open_read(name)) {
    host::close(f);
    return name;
  }
  for (const std::string& path : core_state().settings.include_paths) {
    std::string candidate = path;
    if (!candidate.empty() && candidate.back() != '\\' && candidate.back() != '/') candidate += '\\';
    candidate += name;
    if (host::File* f = host::open_read(candidate)) {
      host::close(f);
      return candidate;
    }
  }
  return name;
}

namespace {

// The two frames an include pushes. They are popped again unless the file
// opened, also when opening it ended the run (a fatal error on the way), so
// that the includer's handle is held in one place only.
class IncludeFrames {
 public:
  IncludeFrames() {
    push_file_frame();
    push_input_frame();
  }
  ~IncludeFrames() {
    if (kept_) return;
    InputState& in = input_state();
    if (in.handle != in.file_frames.back().handle) host::close(in.handle);
    pop_input_frame();
    pop_file_frame();
  }
  IncludeFrames(const IncludeFrames&) = delete;
  IncludeFrames& operator=(const IncludeFrames&) = delete;
  void keep() { kept_ = true; }

 private:
  bool kept_ = false;
};

}  // namespace

bool include_file(const std::string& name) {
  // A file that includes itself would otherwise hold files open until the host refuses one.
  if (input_state().file_frames.size() >= IncludeNestingLimit)
    error_and_recover("Include files nested too deeply");
  IncludeFrames frames;
  if (!open_source(name)) return false;
  frames.keep();
  return true;
}

void push_file_frame() {
  InputState& in = input_state();
  const SourcePosition& pos = core_state().pos;
  in.file_frames.push_back(
      FileFrame{pos.file, in.window_offset, in.handle, pos.line, in.macro_depth, in.file_generation});
  in.macro_depth = 0;
}

void pop_file_frame() {
  InputState& in = input_state();
  const FileFrame f = in.file_frames.back();
  in.file_frames.pop_back();
  SourcePosition& pos = core_state().pos;
  pos.file = f.file;
  pos.line = f.line;
  in.window_offset = f.window_offset;
  in.handle = f.handle;
  in.macro_depth = f.macro_depth;
  in.file_generation = f.generation;
}

void push_input_frame() {
  InputState& in = input_state();
  in.input_frames.push_back(
      InputFrame{in.read_ptr, in.rept_depth, in.while_depth, in.do_depth, in.if_depth, in.case_depth});
  in.rept_depth = in.while_depth = in.do_depth = in.if_depth = in.case_depth = 0;
}

void pop_input_frame() {
  InputState& in = input_state();
  const InputFrame f = in.input_frames.back();
  in.input_frames.pop_back();
  in.read_ptr = f.read_ptr;
  in.rept_depth = f.rept_depth;
  in.while_depth = f.while_depth;
  in.do_depth = f.do_depth;
  in.if_depth = f.if_depth;
  in.case_depth = f.case_depth;
}

namespace {
bool in_window(const std::uint8_t* p) {
  const InputState& in = input_state();
  return std::greater_equal<const std::uint8_t*>{}(p, in.window) &&
         std::less_equal<const std::uint8_t*>{}(p, in.window + WindowSize);
}
}  // namespace

bool read_ptr_in_file_text() { return in_window(input_state().read_ptr); }

void slide_window_if_needed() {
  InputState& in = input_state();
  if (in.read_ptr < in.window + SlideStep) return;
  take_break();
  std::memmove(in.window, in.window + SlideStep, WindowKeep);
  in.read_ptr -= SlideStep;
  if (in_window(in.line_start) && in.line_start >= in.window + SlideStep)
    in.line_start -= SlideStep;
  else
    in.line_start = nullptr;
  in.window_offset += static_cast<long>(SlideStep);
  load_window(in.window + WindowKeep, SlideStep);
}

void load_window_after_end() {
  take_break();
  InputState& in = input_state();
  in.window_offset += static_cast<long>(WindowSize);
  in.read_ptr = in.window;
  in.line_start = nullptr;
  if (!host::seek(in.handle, in.window_offset)) {
    in.window[0] = EndOfText;
    in.file_generation = ++in.generation;
    return;
  }
  load_window(in.window, WindowSize);
}

void resync_window() {
  InputState& in = input_state();
  if (in.file_generation == in.generation || !in.handle || !read_ptr_in_file_text()) return;
  std::size_t got = 0;
  if (host::seek(in.handle, in.window_offset)) got = host::read(in.handle, in.window, WindowSize);
  if (got < WindowSize) in.window[got] = EndOfText;
  // Data that could not be read back ends the file where reading stopped.
  const std::size_t at = static_cast<std::size_t>(in.read_ptr - in.window);
  if (at >= got && at < WindowSize) in.window[at] = EndOfText;
  in.window[WindowSize] = 0;
  in.file_generation = ++in.generation;
}

bool end_of_input() {
  InputState& in = input_state();
  static const struct {
    const int InputState::*depth;
    const char* name;
  } loops[] = {
      {&InputState::while_depth, "while"}, {&InputState::rept_depth, "rept"}, {&InputState::do_depth, "do"}};
  for (const auto& loop : loops) {
    if (in.*loop.depth > 0) {
      set_arg_text(0, loop.name);
      fatal_error("Fatal error - macro exited with unterminated %s loop");
    }
  }
  if (read_ptr_in_file_text()) {
    host::close(in.handle);
    in.handle = nullptr;
    if (in.input_frames.empty() || in.file_frames.empty()) {
      in.at_end = true;
      return false;
    }
    pop_input_frame();
    pop_file_frame();
  } else {
    if (in.input_frames.empty()) {
      in.at_end = true;
      return false;
    }
    pop_input_frame();
    in.hooks.end_macro_call();
  }
  if (read_ptr_in_file_text()) resync_window();
  return true;
}

void close_all_sources() {
  InputState& in = input_state();
  if (in.handle) host::close(in.handle);
  in.handle = nullptr;
  while (!in.file_frames.empty()) {
    if (in.file_frames.back().handle) host::close(in.file_frames.back().handle);
    in.file_frames.pop_back();
  }
}

}  // namespace pkt
