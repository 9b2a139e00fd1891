// The line reader: turns the next physical line (or several joined by '&') into
// the tokenised LineBuffer that statements are parsed from.
#pragma once

namespace pkt {

// Produces the next non-empty line in the LineBuffer; false at the end of all input.
bool fetch_line();
// The same without backslash substitution, for capturing bodies and skipping lines.
bool fetch_line_raw();

}  // namespace pkt
