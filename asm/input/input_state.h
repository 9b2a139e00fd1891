// The state of source input: the open file and the one shared read window, the
// stacks of included files and input frames, the nesting depths of the input
// being read, the LineBuffer and the lexical tables. Reached through input_state().
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/layer_state.h"
#include "input/char_tables.h"
#include "input/listing_hooks.h"
#include "input/reader_hooks.h"

namespace pkt {

namespace host {
struct File;
}

inline constexpr std::size_t WindowSize = 16384;
inline constexpr std::size_t WindowKeep = 512;  // bytes guaranteed to a line
// A physical line of file text may hold this many characters before its line
// end: the window keeps WindowKeep bytes from the start of every line, and the
// line end (CR LF at most) must lie within them.
inline constexpr std::ptrdiff_t PhysicalLineLimit = WindowKeep - 1;
inline constexpr std::size_t LineBufferSize = 512;

enum class FastLines { Off, Portable, Native };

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
  host::File* handle = nullptr;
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
  // How the common line of file text is read: by the fast path, using the
  // host's vector instructions where it has them (the others only to compare
  // them with each other).
  FastLines fast_lines = FastLines::Native;
  LexState lex;
  ReaderHooks hooks;
  ListingHooks listing;
};

inline InputState& input_state() { return bound_state<InputState>(); }

}  // namespace pkt
