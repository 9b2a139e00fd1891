// The usage text and the version line of `-v`.
#pragma once

#include "target.h"

namespace hcdrv {

inline constexpr const char* driver_version = "3.06.0018";
inline constexpr const char* host_name = "Win32";

void print_usage(const TargetDescriptor& target);
void print_version_line(const TargetDescriptor& target);

}  // namespace hcdrv
