// The generated linker script: template, include lines, inclib lines and the entry line.
#include <algorithm>
#include <string_view>

#include "console.h"
#include "host.h"
#include "link.h"
#include "messages.h"
#include "names.h"
#include "target.h"
#include "temp_files.h"

namespace hcdrv {
namespace {

// Produces the linker script and stores it in a temporary file. linker_script_text starts from the
// target's template and adds the object files, the libraries as located by find_library, and the
// entry line. write_linker_script converts that text to CR LF and records the file's name in the
// options, where the link step picks it up for the command.
std::string with_crlf_line_ends(const std::string& text) {
  std::string out;
  out.reserve(text.size() + static_cast<size_t>(std::count(text.begin(), text.end(), '\n')));
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Fills the first `%s` of a format with `value` (formats hold nothing else).
std::string fill_format(const std::string& fmt, const std::string& value) {
  constexpr std::string_view slot = "%s";
  size_t at = fmt.find(slot);
  return at == std::string::npos ? fmt : fmt.substr(0, at) + value + fmt.substr(at + slot.size());
}

}  // namespace

std::string find_library(const Driver& d, const std::string& name) {
  // Directories are tried in list order and the first readable hit wins. A name found in none of
  // them goes into the script without a directory.
  for (const ArgItem& dir : d.options.library_dirs) {
    std::string candidate = in_directory(dir.text, name);
    if (host::is_readable_file(candidate)) {
      to_backslashes(candidate);
      return candidate;
    }
  }
  std::string result = name;
  to_backslashes(result);
  return result;
}

std::string linker_script_text(Driver& d) {
  std::string text = d.target->script_template;
  for (ArgItem& input : d.options.input_files) {
    // Only inputs passed straight to the linker belong here; those tagged as sources or headers
    // are left out.
    if (input.tag != kind_tag(FileKind::linker_input)) continue;
    to_backslashes(input.text);
    text += "\tinclude\t\"" + input.text + "\"\n";
  }
  // Libraries from the configuration are dropped under `-nostdlib`, while those with the plain tag
  // stay. Any other tag is ignored.
  for (const ArgItem& library : d.options.libraries)
    if (library.tag == plain_tag || (library.tag == from_config_tag && d.mode.use_stdlib))
      text += "\tinclib\t\"" + find_library(d, library.text) + "\"\n";
  if (!d.options.entry_point.empty()) text += fill_format(d.target->entry_format, d.options.entry_point);
  return text;
}

int write_linker_script(Driver& d) {
  // Stored before writing, so that the error message below can name the file.
  d.options.script_file = make_temp_file(d);
  std::string text = with_crlf_line_ends(linker_script_text(d));
  int status = host::write_own_file(d.options.script_file, text);
  if (status == status_ok) return status_ok;
  say(status == host::status_open_failed ? msg::cannot_open_script : msg::cannot_write_script,
      d.options.script_file.c_str());
  return status_failed;
}

}  // namespace hcdrv
