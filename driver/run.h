// One run of the driver, from the program name and arguments to the exit status.
#pragma once

#include <string>
#include <vector>

namespace hcdrv {

// args[0] is the program name, which chooses the target. Returns exit_success or exit_failure.
// Temporary files are deleted at the end however the run ended (unless -save-temps).
int run_driver(const std::vector<std::string>& args);

// The program: run_driver, with Ctrl-C and termination requests ending the run cleanly once
// the running tool has ended (exit_failure).
int run_program(const std::vector<std::string>& args);

}  // namespace hcdrv
