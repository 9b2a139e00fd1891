// What the statement dispatch and the driver ask of conditional assembly: case
// option lines, a line held for processing at once, and the 'if' left open at
// the end of the main source.
#pragma once
#include <cstdint>

namespace pkt {

// A line with '=' in the first column (a case option line) reached as a
// statement. Returns the opcode field to dispatch, or the line end when the
// statement is over.
const std::uint8_t* case_option_line(const std::uint8_t* line);
// True (once) when the statement just processed left the line that is to be the
// next statement in the LineBuffer, to be processed at once: a line that could
// not be read again because a joined line let the read window slide past it.
bool take_held_line();
// After the source pass: reports "'if' does not have matching endif/endc" at the
// main source's innermost open 'if'; false when none is open.
bool report_open_conditional();

}  // namespace pkt
