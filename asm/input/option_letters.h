// The assembler option letters that /o on the command line and the opt
// directive share: "c+", "l.", "ws-" and the like, separated by commas.
#pragma once

namespace pkt {

// Parses the options from text into the options in force and sets *stop to the
// first character after the last option. Returns nullptr on success or the
// fault's message, which the caller raises its own way (a start-up fault or a
// statement error).
const char* parse_asm_options(const char* text, const char** stop);

}  // namespace pkt
