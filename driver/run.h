// One run of the driver, from the program name and arguments to the exit status.
#pragma once

#include <string>
#include <vector>

namespace hcdrv {

// args[0] is the program name, which chooses the target. Returns exit_success or exit_failure.
int run_driver(const std::vector<std::string>& args);

}  // namespace hcdrv
