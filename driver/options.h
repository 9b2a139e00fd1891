// The command-line parser: the command string, command files and the option tables.
#pragma once

#include "driver_state.h"
#include "option_common.h"
#include "status.h"

namespace hcdrv {

// Parses a zero-terminated command string; status_failed after printing one message.
int parse_command_string(Driver& d, const char* text);

// The single-letter table, tried when no word of the option table matched; the cursor is on
// the letter after the `-`.
int parse_letter_option(Driver& d, OptionCursor at);

}  // namespace hcdrv
