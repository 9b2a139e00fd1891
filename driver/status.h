// The driver's status values: the results of its operations and the exit statuses.
#pragma once

namespace hcdrv {

// An operation reports status_ok for success and a negative status for failure; its caller
// decides what the failure means. A failed operation has printed its message.
inline constexpr int status_ok = 0;
inline constexpr int status_failed = -1;
inline constexpr int status_interrupted = -5;  // Ctrl-C or a termination request: no tool is started

// Exit statuses: the driver's own, and what it reads from the tools it runs.
inline constexpr int exit_success = 0;
inline constexpr int exit_failure = 1;

}  // namespace hcdrv
