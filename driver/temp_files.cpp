// Temporary files: numbered HX names in the temporary directory, deleted at the end of the run.
#include "temp_files.h"

#include <optional>

#include "console.h"
#include "host.h"
#include "messages.h"
#include "names.h"
#include "status.h"

namespace hcdrv {
namespace {

constexpr int max_tries = 32767;

// TMP if it names a directory, else `tmpdir`, else the system's temporary directory, else the
// current one.
std::string temp_directory(const Driver& d) {
  if (std::optional<std::string> tmp = host::get_env("TMP"); tmp && host::is_directory(*tmp)) return *tmp;
  if (host::is_directory(d.options.tmpdir)) return d.options.tmpdir;
  if (std::string system = host::system_temp_directory(); host::is_directory(system)) return system;
  return ".";
}

}  // namespace

std::string make_temp_file(Driver& d) {
  const std::string directory = temp_directory(d);
  for (int tries = 0; tries < max_tries; ++tries) {
    std::string name = directory + "\\HX" + std::to_string(d.next_temp_number++);
    int status = host::create_new_file(name);
    if (status == host::status_exists) continue;
    if (status != status_ok) {
      say(msg::cannot_create_temp, name.c_str());
      throw RunEnd{exit_failure};
    }
    to_forward_slashes(name);
    d.options.temp_files.push_back({name, plain_tag});
    return name;
  }
  say("%s", msg::temp_out_of_memory);
  throw RunEnd{exit_failure};
}

void delete_temp_files(Driver& d) {
  if (d.mode.save_temps) return;
  for (const ArgItem& file : d.options.temp_files) host::remove_own_file(file.text);
  d.options.temp_files.clear();
}

}  // namespace hcdrv
