// The line reader: turns the next physical line (or several joined by '&') into
// the tokenised LineBuffer that statements are parsed from.
#pragma once

namespace pkt {

// Produces the next non-empty line in the LineBuffer; false at the end of all input.
bool fetch_line();
// The same without backslash substitution, for capturing bodies and skipping lines.
bool fetch_line_raw();
// Copies the one line of memory text at the read pointer, with backslash
// substitution and without the end-of-input handling (a short macro's body
// line); false when it came out empty or was dropped.
bool fetch_memory_line();

}  // namespace pkt
