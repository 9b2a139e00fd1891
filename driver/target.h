// TargetDescriptor: everything that differs between the targets, with its virtual operations.
#pragma once

#include <string>
#include <vector>

#include "driver_state.h"
#include "status.h"

namespace hcdrv {

class TargetDescriptor {
 public:
  virtual ~TargetDescriptor() = default;

  // Prints the target's lines of the usage text.
  virtual void print_option_help() const = 0;
  // Called once before the command string is parsed; may append to the argument lists.
  virtual void add_default_options(DriverOptions& options) const;
  // `-G` with the cursor on the byte after the `G`; status_failed when the parse must fail.
  virtual int handle_g_option(DriverOptions& options, const char*& cursor) const;

  std::string target_tag;
  std::string program_key;
  std::string version_text;
  std::string display_name;
  std::vector<std::string> base_macros;
  std::vector<std::string> nonansi_macros;
  std::vector<std::string> ansi_macros;
  std::vector<std::string> always_macros;
  std::string cpp_name;
  std::string cc1_name;
  std::string cc1plus_name;
  std::string as_name;
  std::string linker_name;
  std::string script_template;
  std::string entry_format = "\tregs\tpc=%s\n";
  std::string default_entry;
  std::string linker_flags;

 protected:
  // The `-G SIZE` handling shared by every target that supports it.
  static int standard_g_option(DriverOptions& options, const char*& cursor);
};

}  // namespace hcdrv
