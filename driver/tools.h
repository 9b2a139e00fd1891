// Building a child's command and running it.
#pragma once

#include <string>

#include "driver_state.h"

namespace hcdrv {

// Empties `command` and makes `program_name` its element 0.
void begin_command(Driver& d, const std::string& program_name);

// Appends the texts of `list`; a text beginning with `%b` (either case) has those two
// characters replaced by `base`.
void append_args(Driver& d, const ArgList& list, const std::string& base);

// Runs `directory` + `\` + `program_name` with `command` (echoed first under -v) and waits.
// Returns its exit status, or a negative status (after the message) when it cannot be started;
// status_interrupted, without a message, after Ctrl-C or a termination request.
int run_tool(Driver& d, const std::string& program_name, const std::string& directory);

}  // namespace hcdrv
