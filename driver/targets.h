// The six targets and the choice of one from the program name.
#pragma once

#include <memory>
#include <string>

#include "target.h"

namespace hcdrv {

// Lower-cases `program_name` (A to Z only) in place and returns the target it names.
std::unique_ptr<TargetDescriptor> select_target(std::string& program_name);

std::unique_ptr<TargetDescriptor> make_pda_thumb_target();

}  // namespace hcdrv
