// The base behaviour of target descriptors and the standard `-G` handler.
#include "target.h"

#include "console.h"
#include "messages.h"
#include "tokenizer.h"

namespace hcdrv {

Driver::Driver() = default;
Driver::~Driver() = default;

void TargetDescriptor::add_default_options(DriverOptions&) const {}

bool TargetDescriptor::handle_g_option(DriverOptions&, const char*&) const {
  say("%s", msg::g_not_supported);
  return false;
}

bool TargetDescriptor::standard_g_option(DriverOptions& options, const char*& cursor) {
  skip_blanks(cursor);
  if (*cursor == '\0') {
    say(msg::missing_parameter, "-G");
    return false;
  }
  std::string argument = "-G" + read_token(cursor);
  options.cc1_args.push_back({argument, 0});
  options.as_args.push_back({argument, 0});
  return true;
}

}  // namespace hcdrv
