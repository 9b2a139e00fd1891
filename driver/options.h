// The command-line parser: the command string, command files and the option tables.
#pragma once

#include "driver_state.h"

namespace hcdrv {

// Parses a zero-terminated command string; false after printing one message.
bool parse_command_string(Driver& d, const char* text);

// Where an option is being read: `start` is its `-`, `cursor` the byte after the word or letter.
struct OptionCursor {
  const char* start;
  const char*& cursor;
};

// The single-letter table, tried when no word of the option table matched; the cursor is on
// the letter after the `-`.
bool parse_letter_option(Driver& d, OptionCursor at);

// Reads the parameter that follows after any blanks; false (and the message for `option`)
// when the end of the command string comes first.
bool read_parameter(const char*& cursor, const char* option, std::string& out);

}  // namespace hcdrv
