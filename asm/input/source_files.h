// Source files: the table of files opened during the run, canonical paths, the
// one shared read window, include search, and the stacks of included files and
// input frames that feed the line reader.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pkt {

namespace host {
struct File;
}

inline constexpr std::size_t WindowSize = 16384;
inline constexpr std::size_t WindowKeep = 512;  // bytes guaranteed to a line
inline constexpr std::size_t LineBufferSize = 512;

struct FileEntry {
  std::string path;          // canonical: upper case, '\'-separated, absolute
  std::uint16_t ext_number;  // number in the external numbering (line records)
};

// One level of include.
struct FileFrame {
  int file;
  long window_offset;
  host::File* handle;
  std::int32_t line;
  int macro_depth;
  std::uint32_t generation;
};

// One input: a file, a macro body, a loop body or the prelude.
struct InputFrame {
  const std::uint8_t* read_ptr;
  int rept_depth, while_depth, do_depth, if_depth, case_depth;
};

struct InputState {
  std::vector<FileEntry> files;  // the FileTable, indexed by file number
  int cur_file = -1;             // -1: the command line
  host::File* handle = nullptr;
  std::int32_t line = 0;              // lines read from the current file
  long window_offset = 0;             // file offset of window[0]
  std::uint32_t generation = 0;       // bumped at every window load
  std::uint32_t file_generation = 0;  // generation the current file last loaded
  const std::uint8_t* read_ptr = nullptr;
  std::uint8_t window[WindowSize + 1] = {};
  std::vector<FileFrame> file_frames;
  std::vector<InputFrame> input_frames;
  // Nesting depths of the input being read (saved and reset by every InputFrame).
  int rept_depth = 0, while_depth = 0, do_depth = 0, if_depth = 0, case_depth = 0;
  int macro_depth = 0;
  // The current line, tokenised, and the save area behind it for string substitution.
  std::uint8_t line_buffer[2 * LineBufferSize] = {};
  std::uint32_t total_lines = 0;
  bool line_from_file = false;  // the current line is file text
  // Where the current line's text starts (for going back to re-read it and for
  // the listing); nullptr when a joined line made the window slide past it.
  const std::uint8_t* line_start = nullptr;
  bool at_end = false;  // the end of all input was reported
};

std::string canonical_path(const std::string& name);
// Opens name as the current file; reports "Could not open file '%s'" and returns false on failure.
bool open_source(const std::string& name);
// Returns the name an include should open (the first that opens along the paths).
std::string find_include(const std::string& name);
// Include: pushes both frames and opens name (as find_include gave it); pops
// them again when it fails.
bool include_file(const std::string& name);
void push_file_frame();
void pop_file_frame();
void push_input_frame();
void pop_input_frame();
// Reloads the window when another file used it since the current file loaded it.
void resync_window();
// Closes every open source file, innermost first.
void close_all_sources();
bool read_ptr_in_file_text();
// Window sliding at the start of a line of file text: keeps at least WindowKeep
// bytes available from the read pointer.
void slide_window_if_needed();
// Loads the file data that follows the whole window (for skipping the rest of
// an over-long line); the read pointer goes to the window start.
void load_window_after_end();
// Handles the end-of-text byte of the current input. Returns false when it was
// the end of all input.
bool end_of_input();

}  // namespace pkt
