// One run of the driver: target, configuration, options, per-file tool runs and the link.
#include "run.h"

#include <new>

#include "compile.h"
#include "config.h"
#include "console.h"
#include "host.h"
#include "link.h"
#include "messages.h"
#include "options.h"
#include "status.h"
#include "target.h"
#include "targets.h"
#include "temp_files.h"
#include "usage.h"

namespace hcdrv {
namespace {

void start_tool_arguments(DriverOptions& o) {
  o.cpp_args = {{"-undef", plain_tag}, {"-D__GNUC__=2", plain_tag}};
  o.cc1_args = {{"-quiet", plain_tag}};
  o.as_args = {{"-q", plain_tag}};
  o.linker_args = {{"/c", plain_tag}};
}

// The configuration's flags, then every argument preceded by one blank.
std::string command_string(const std::string& flags, const std::vector<std::string>& args) {
  std::string text = flags;
  for (size_t i = 1; i < args.size(); ++i) text += " " + args[i];
  return text;
}

int compile_inputs(Driver& d) {
  for (ArgItem& item : d.options.input_files)
    if (compile_one(d, item) != status_ok) return status_failed;
  return status_ok;
}

// The inputs through their tools, then the link unless a mode stops before it. The run's
// end deletes the temporary files.
int compile_and_link(Driver& d) {
  if (compile_inputs(d) != status_ok) return exit_failure;
  if (d.mode.preprocess_only || d.mode.assembly_only || d.mode.compile_only) return exit_success;
  if (!d.options.link_script.empty()) {
    int status = load_script_template(d, d.options.link_script);
    if (status == host::status_too_large) return exit_failure;
    if (status != status_ok) say(msg::cannot_read_link_script, d.options.link_script.c_str());
  }
  return link_program(d) == status_ok ? exit_success : exit_failure;
}

int run_steps(Driver& d, const std::vector<std::string>& args) {
  host::merge_stderr_into_stdout();
  std::string program_name = args.empty() ? std::string() : args[0];
  d.target = select_target(program_name);
  if (args.size() <= 1) {
    print_usage(*d.target);
    return exit_failure;
  }
  d.options.entry_point = d.target->default_entry;
  read_config(d);
  start_tool_arguments(d.options);
  std::string text = command_string(d.options.flags, args);
  d.target->add_default_options(d.options);
  if (parse_command_string(d, text.c_str()) != status_ok) return exit_failure;
  if (d.mode.verbose) print_version_line(*d.target);
  if (d.options.input_files.empty()) {
    say("%s", msg::no_input_files);
    return exit_failure;
  }
  return compile_and_link(d);
}

int run_guarded(Driver& d, const std::vector<std::string>& args) {
  try {
    return run_steps(d, args);
  } catch (const RunEnd& end) {
    return end.status;
  } catch (const std::bad_alloc&) {
    say("%s", msg::command_shell_out_of_memory);
    return exit_failure;
  }
}

}  // namespace

int run_driver(const std::vector<std::string>& args) {
  Driver d;
  int status = run_guarded(d, args);
  delete_temp_files(d);  // however the run ended, none of its temporary files stays behind
  return host::interrupted() ? exit_failure : status;
}

int run_program(const std::vector<std::string>& args) {
  host::install_interrupt_handlers();
  return run_driver(args);
}

}  // namespace hcdrv
