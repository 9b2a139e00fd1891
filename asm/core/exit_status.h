// The exit statuses of a run: clean (warnings included), aborted by the user,
// and any error or start-up fault.
#pragma once

namespace pkt {

inline constexpr int ExitClean = 0;
inline constexpr int ExitAborted = 1;
inline constexpr int ExitErrors = 3;

}  // namespace pkt
