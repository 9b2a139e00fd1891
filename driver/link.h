// The link step: the linker script, the library search and the linker's command.
#pragma once

#include <string>

#include "driver_state.h"
#include "status.h"

namespace hcdrv {

// Writes the script, runs the linker and deletes the temporary files; status_failed on failure.
int link_program(Driver& d);

// Makes the temporary script file and writes it; status_failed (after the message) on failure.
int write_linker_script(Driver& d);

// The generated script's text, with line feeds (written to the file as CR LF).
std::string linker_script_text(Driver& d);

// The first library directory holding `name`, or `name` itself; with `\` separators.
std::string find_library(const Driver& d, const std::string& name);

// Replaces the target's template by the text of `file`; status_failed when it cannot be read,
// host::status_too_large (after its message) when it is too large.
int load_script_template(Driver& d, const std::string& file);

}  // namespace hcdrv
