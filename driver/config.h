// The configuration: environment variables, the target's section of tavi.ini or orba.ini,
// and the exports into the environment that the child processes inherit.
#pragma once

#include <string>

#include "driver_state.h"
#include "status.h"

namespace hcdrv {

// The whole configuration step. When no configuration file can be read it prints the
// message and ends the run (throws RunEnd with exit_failure).
void read_config(Driver& d);

// Reads every key of the target's section from `dir` + `\` + `file_name`; status_failed when the
// file cannot be opened, host::status_too_large (after its message) when it is too large.
int read_config_file(Driver& d, const std::string& dir, const std::string& file_name);

}  // namespace hcdrv
