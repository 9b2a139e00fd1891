// The base behaviour of target descriptors and the standard `-G` handler.
#include "target.h"

#include "console.h"
#include "messages.h"
#include "option_common.h"

namespace hcdrv {

// Defined here, where `TargetDescriptor` is complete: destroying the held target needs its full
// definition, and `driver_state.h` is included ahead of it.
Driver::Driver() = default;
Driver::~Driver() = default;

void TargetDescriptor::add_default_options(DriverOptions&) const {}

// Refuses `-G` unless a target overrides this, which ends the parse.
int TargetDescriptor::handle_g_option(DriverOptions&, const char*&) const {
  say("%s", msg::g_not_supported);
  return status_failed;
}

int TargetDescriptor::standard_g_option(DriverOptions& options, const char*& cursor) {
  // The size stays text and is not checked to be a number. Blanks before it are skipped, so `-G 8`
  // and `-G8` both pass on `-G8`.
  std::string size;
  if (read_parameter(cursor, "-G", size) != status_ok) return status_failed;
  to_list(options.cc1_args, "-G" + size);
  to_list(options.as_args, "-G" + size);
  return status_ok;
}

}  // namespace hcdrv
