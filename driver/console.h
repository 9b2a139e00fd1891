// Printing the driver's messages to standard output with printf-style formats.
#pragma once

#include <string>

namespace hcdrv {

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void say(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace hcdrv
