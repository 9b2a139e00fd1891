// Passing over lines that conditional assembly does not select: raw lines read
// with fetch_line_raw, nested blocks skipped whole.
#pragma once

namespace pkt {

enum class SkipEnd { Else, ElseIf, EndIf };

// Skips to the else, elseif or endif of the current level.
SkipEnd skip_false_branch();
// Skips up to and including the endif of the current level.
void skip_to_endif();
// Skips up to and including the endcase of the current level; with
// current_line, the line in the LineBuffer is the first one looked at.
void skip_to_endcase(bool current_line);
// Moves the read pointer back to the start of the line just read, so that it is
// read again (its line number goes back by one in file text). False when a
// joined line let the read window slide past that start.
bool read_line_again();

}  // namespace pkt
