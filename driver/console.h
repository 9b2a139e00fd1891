// Printing the driver's messages to standard output with printf-style formats.
#pragma once

namespace hcdrv {

void say(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace hcdrv
