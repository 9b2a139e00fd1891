// The listing file: one line image per listed source line, with the location
// counter, the bytes the line generated (or an equate's value) and the source
// text. Lines from macro and loop expansion are listed with /m, lines that
// conditional assembly passes over with /c; the list counter switches the
// listing off and on. The file is kept even after errors.
#pragma once
#include <cstdint>
#include <string>

namespace pkt {

// Creates the listing file at start-up; false when it cannot be created.
bool open_listing(const std::string& name);
// Writes what is still buffered and closes the file; a failed write is
// reported as "Error writing list file" (a counted error). Does nothing when
// no listing file is open.
void close_listing();
// Gives the line reader the listing's routines (the start of every run).
void install_listing_seams();

// A line of file text starts: the image gets the location counter and the raw
// text, and the bytes the line generates are taken from the output position.
void list_capture_line();
// A line of memory text is in the LineBuffer: with /m (and outside the
// prelude) its image gets 'M' and the decoded LineBuffer text.
void list_expanded_line();
// The statement moved the location counter before generating code
// (instruction alignment): the image shows the new location, and its bytes
// start at the output position.
void list_refresh_location();
// An equate's value in place of the bytes.
void list_equate_value(std::int32_t value);
// Writes the pending image (with the bytes the line generated) if the line is
// listed, and clears it. A failed write ends the run with the fatal error
// "Error writing list file".
void list_flush();
// Clears the pending image: the line is not listed.
void list_drop();
// A line that conditional assembly passed over or that steers it (if, else,
// elseif, endif, endcase, case options): listed only with /c.
void list_conditioned_line();

}  // namespace pkt
