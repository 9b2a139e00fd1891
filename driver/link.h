// The link step: the linker script, the library search and the linker's command.
#pragma once

#include <string>

#include "driver_state.h"

namespace hcdrv {

// Writes the script, runs the linker and deletes the temporary files; false on failure.
bool link_program(Driver& d);

// Makes the temporary script file and writes it; false (after the message) on failure.
bool write_linker_script(Driver& d);

// The generated script's text, with line feeds (written to the file as CR LF).
std::string linker_script_text(Driver& d);

// The first library directory holding `name`, or `name` itself; with `\` separators.
std::string find_library(const Driver& d, const std::string& name);

// Replaces the target's template by the text of `file`; false when it cannot be read.
bool load_script_template(Driver& d, const std::string& file);

}  // namespace hcdrv
