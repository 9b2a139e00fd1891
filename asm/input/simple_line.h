// The common line of file text copied in one tight loop: plain characters,
// blanks and tabs, colons, a comment and the line end. Anything else leaves the
// line to the full line reader.
#pragma once

namespace pkt {

enum class SimpleLine { NotSimple, Empty, Line };

// Copies the line at the read pointer (file text, not a '*' comment line) into
// the LineBuffer and moves the read pointer past its line end, by the rules of
// the full reader. NotSimple, with nothing changed, when the line holds a
// string, bracketed text, '&', '\', a character that is not allowed or the
// window's stop byte, or is too long for the window or the LineBuffer.
SimpleLine copy_simple_line();

}  // namespace pkt
