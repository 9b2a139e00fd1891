// The link step: the linker's command, the configured overrides and -linkscript templates.
#include "link.h"

#include "console.h"
#include "host.h"
#include "messages.h"
#include "names.h"
#include "size_limits.h"
#include "status.h"
#include "target.h"
#include "temp_files.h"
#include "text.h"
#include "tools.h"

namespace hcdrv {
namespace {

// Builds and runs the linker's command. link_program writes the script first, then gathers the
// user's linker arguments, applies the configured overrides and adds the switches that depend on
// the linker's name. Temporary files are deleted whether the link succeeds or fails. A template
// from load_script_template counts only if it is loaded before link_program, which writes the
// script at its start.
bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

void apply_configured_linker(Driver& d) {
  TargetDescriptor& t = *d.target;
  // A separate flag marks this override, so an empty string can be configured to clear the
  // target's flags. For the name, empty means no override.
  if (d.has_linker_flags_override) t.linker_flags = d.linker_flags_override;
  if (!d.linker_name_override.empty()) t.linker_name = d.linker_name_override;
}

// The switches after the command-line linker arguments, and the script and output argument.
void append_linker_switches(Driver& d) {
  const TargetDescriptor& t = *d.target;
  std::vector<std::string>& command = d.options.command;
  if (contains(t.linker_name, "orblink")) {
    command.push_back("/g");
    command.push_back("/q");
  }
  if (contains(t.linker_name, "tavilink") && contains(t.target_tag, "ZCPKT") &&
      !contains(t.linker_flags, "pda"))
    command.push_back("/pda");
  // Several switches may stand in this one element, since the child splits the joined command line
  // at blanks again.
  if (!t.linker_flags.empty()) command.push_back(t.linker_flags);
  to_backslashes(d.options.script_file);
  to_backslashes(d.options.output);
  command.push_back("@" + d.options.script_file + "," + d.options.output);
}

}  // namespace

int link_program(Driver& d) {
  if (write_linker_script(d) != status_ok) {
    delete_temp_files(d);
    return status_failed;
  }
  if (d.options.output.empty()) d.options.output = "a.out";
  begin_command(d, d.target->linker_name);
  for (const ArgItem& arg : d.options.linker_args) d.options.command.push_back(arg.text);
  // Must come before append_linker_switches, which picks switches by the linker's final name and
  // flags.
  apply_configured_linker(d);
  append_linker_switches(d);
  int result = run_tool(d, d.target->linker_name, d.options.linker_path);
  delete_temp_files(d);
  return result == exit_success ? status_ok : status_failed;
}

int load_script_template(Driver& d, const std::string& file) {
  std::string raw;
  int status = host::read_file(file, raw, max_script_template_size);
  if (status == host::status_too_large)
    say(msg::link_script_too_large, file.c_str(), max_script_template_size);
  // The target keeps its earlier template on any failure.
  if (status != status_ok) return status;
  d.target->script_template = without_cr_before_lf(raw);
  return status_ok;
}

}  // namespace hcdrv
