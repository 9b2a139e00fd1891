// The exit statuses: the driver's own, and what it reads from the tools it runs.
#pragma once

namespace hcdrv {

inline constexpr int exit_success = 0;
inline constexpr int exit_failure = 1;

}  // namespace hcdrv
