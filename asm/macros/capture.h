// Body capture: copies the lines of a block, as fetch_line_raw reads them, into
// the CaptureBuffer up to the closer that matches its opening keyword, counting
// the blocks nested inside it.
#pragma once
#include <cstddef>

#include "macros/constructs.h"
#include "macros/macros_state.h"

namespace pkt {

// Captures from the read pointer up to the line that closes the block (closer:
// Endr, Endw, Until or Endm), appending each line and a carriage return to the
// CaptureBuffer after the first `used` bytes, then the end-of-text byte.
// keep_closer: the closing line stays in the text (loops) or not (macros).
// Returns the bytes used, or 0 when a mismatched closer was reported and the
// block is dropped. The end of all input is fatal at `at`.
std::size_t capture_body(ConstructKind closer, TextPosition at, std::size_t used, bool keep_closer);

// Appends the LineBuffer and a carriage return after the first `used` bytes;
// one byte always stays free for the end-of-text byte ("Replicated text too
// big" otherwise). Returns the bytes used.
std::size_t capture_line(std::size_t used);
// Appends the end-of-text byte.
std::size_t finish_capture(std::size_t used);

// Copies the first `used` bytes of the CaptureBuffer into a pool block.
PooledText* keep_captured(std::size_t used);
void release_text(PooledText* text);

// The current source position, and going back to one (for messages).
TextPosition current_position();
void go_to_position(TextPosition at);

}  // namespace pkt
