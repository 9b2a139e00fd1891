// Printing the driver's messages to standard output with printf-style formats.
#include "console.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "host.h"

namespace hcdrv {
namespace {

std::string vformat(const char* fmt, va_list args) {
  va_list copy;
  va_copy(copy, args);
  int size = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  if (size > 0) std::vsnprintf(text.data(), text.size() + 1, fmt, args);
  return text;
}

}  // namespace

void say(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string text = vformat(fmt, args);
  va_end(args);
  host::write_stdout(text);
}

}  // namespace hcdrv
