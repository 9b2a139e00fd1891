// Building a child's command and running it.
#include "tools.h"

#include <string_view>

#include "console.h"
#include "crt_command_line.h"
#include "host.h"
#include "messages.h"
#include "status.h"
#include "text.h"

namespace hcdrv {
namespace {

// Replaced by the input's name without its extension where an argument begins with it.
constexpr std::string_view base_marker = "%b";

// A program name that already names a whole path (a configured linker, say) is used as it is.
bool is_absolute(const std::string& name) {
  if (!name.empty() && (name[0] == '\\' || name[0] == '/')) return true;
  return name.size() >= 3 && name[1] == ':' && (name[2] == '\\' || name[2] == '/');
}

void echo_command(const std::string& path, const std::vector<std::string>& command) {
  std::string line = path + " ";
  for (size_t i = 1; i < command.size(); ++i) line += command[i] + " ";
  line += "\n";
  host::write_stdout(line);
}

}  // namespace

void begin_command(Driver& d, const std::string& program_name) {
  d.options.command.clear();
  d.options.command.push_back(program_name);
}

void append_args(Driver& d, const ArgList& list, const std::string& base) {
  for (const ArgItem& item : list) {
    const std::string& text = item.text;
    if (starts_with_ignoring_case(text, base_marker))
      d.options.command.push_back(base + text.substr(base_marker.size()));
    else
      d.options.command.push_back(text);
  }
}

int run_tool(Driver& d, const std::string& program_name, const std::string& directory) {
  std::string path = is_absolute(program_name) ? program_name : directory + "\\" + program_name;
  if (host::interrupted()) return status_interrupted;
  if (d.mode.verbose) echo_command(path, d.options.command);
  int result = host::spawn_and_wait(path, split_command_line(join_command_line(d.options.command)));
  if (host::interrupted()) return status_interrupted;
  if (result < 0) say(msg::cannot_execute, program_name.c_str());
  return result;
}

}  // namespace hcdrv
