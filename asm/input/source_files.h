// Source files: the table of files opened during the run, canonical paths, the
// one shared read window, include search, and the stacks of included files and
// input frames that feed the line reader.
#pragma once
#include <cstdint>
#include <string>

#include "input/input_state.h"

namespace pkt {

std::string canonical_path(const std::string& name);
// Opens name as the current file; reports "Could not open file '%s'" and returns false on failure.
bool open_source(const std::string& name);
// Returns the name an include should open (the first that opens along the paths).
std::string find_include(const std::string& name);
// Files open at once through include; one more is "Include files nested too deeply".
inline constexpr std::size_t IncludeNestingLimit = 256;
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
