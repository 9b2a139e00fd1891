// The configuration: environment variables, the target's section of the INI file, exports.
#include "config.h"

#include <optional>

#include "console.h"
#include "host.h"
#include "ini.h"
#include "messages.h"
#include "names.h"
#include "size_limits.h"
#include "status.h"
#include "target.h"

namespace hcdrv {
namespace {

// The variables that name the temporary directory, the first one set deciding.
constexpr const char* temp_variables[] = {"TMPDIR", "TMP", "TEMP"};

// An unset variable leaves the field as it was.
void take_env(const char* name, std::string& field) {
  if (std::optional<std::string> value = host::get_env(name)) field = *value;
}

// A tool or library directory: the key's value, else what the environment gave.
void read_directory_key(const std::vector<std::string>& file, const std::string& section, const char* key,
                        std::string& field) {
  // Looking up into a local keeps the environment's value in the field when the key is absent.
  std::string value;
  if (ini_lookup(file, section, key, value, false)) field = value;
}

// A missing key leaves any value already in the environment in place; a present one replaces it,
// with forward slashes.
void export_include_path(const std::vector<std::string>& file, const std::string& section, const char* key,
                         const char* variable) {
  std::string value;
  if (!ini_lookup(file, section, key, value, false)) return;
  to_forward_slashes(value);
  host::set_env(variable, value);
}

// The first key found ends the search, so tmpdir wins over tmp and tmp over temp. An empty result
// keeps the directory chosen from the environment.
void read_tmpdir_keys(Driver& d, const std::vector<std::string>& file, const std::string& section) {
  std::string scratch;
  for (const char* key : {"tmpdir", "tmp", "temp"})
    if (ini_lookup(file, section, key, scratch, false)) break;
  if (!scratch.empty()) d.options.tmpdir = scratch;
}

}  // namespace

// Runs after read_environment(), so that keys present in the file override the environment and
// absent ones leave it standing. On a read failure it returns before touching any option.
int read_config_file(Driver& d, const std::string& dir, const std::string& file_name) {
  std::string text;
  const std::string name = in_directory(dir, file_name);
  int status = host::read_file(name, text, max_config_file_size);
  // Reported here because read_config() prints its own message only for status_failed.
  if (status == host::status_too_large) say(msg::config_too_large, name.c_str(), max_config_file_size);
  if (status != status_ok) return status;

  const std::vector<std::string> file = ini_lines(text);
  const std::string& section = d.target->program_key;
  DriverOptions& o = d.options;
  std::string value;
  // A value of "libc.lib libsn.lib" appends two libraries; two spaces in a row would append an
  // empty one between them.
  if (ini_lookup(file, section, "stdlib", value, false)) split_list(o.libraries, value, ' ', from_config_tag);
  read_directory_key(file, section, "compiler_path", o.compiler_path);
  read_directory_key(file, section, "assembler_path", o.assembler_path);
  read_directory_key(file, section, "linker_path", o.linker_path);
  read_directory_key(file, section, "library_path", o.library_path);
  ini_lookup(file, section, "linker_name", d.linker_name_override, false);
  if (ini_lookup(file, section, "linker_flags", value, true)) {
    d.linker_flags_override = value;
    // The separate flag lets an empty linker_flags value count as an override, distinct from a
    // missing key.
    d.has_linker_flags_override = true;
  }
  export_include_path(file, section, "c_include_path", "C_INCLUDE_PATH");
  export_include_path(file, section, "cplus_include_path", "CPLUS_INCLUDE_PATH");
  ini_lookup(file, section, "flags", o.flags, false);
  read_tmpdir_keys(d, file, section);
  return status_ok;
}

namespace {

// The temporary directory and the directories the environment names, before any file is read.
void read_environment(DriverOptions& o) {
  o.tmpdir.assign(1, '.');  // the current directory when no variable names one
  for (const char* name : temp_variables)
    if (std::optional<std::string> value = host::get_env(name)) {
      o.tmpdir = *value;
      break;
    }
  take_env("COMPILER_PATH", o.compiler_path);
  take_env("ASSEMBLER_PATH", o.assembler_path);
  take_env("LINKER_PATH", o.linker_path);
  take_env("LIBRARY_PATH", o.library_path);
  take_env("TAVI_PATH", o.tavi_dir);
  take_env("ORBA_PATH", o.orba_dir);
}

// tavi.ini where TAVI_PATH points, else orba.ini where ORBA_PATH points.
int read_first_config_file(Driver& d) {
  DriverOptions& o = d.options;
  // Starting as failed lets an unset TAVI_PATH fall through to the second file, and makes both
  // being unset end in the no-file message.
  int status = status_failed;
  if (!o.tavi_dir.empty()) {
    to_backslashes(o.tavi_dir);
    o.config_dir = o.tavi_dir;
    status = read_config_file(d, o.tavi_dir, "tavi.ini");
  }
  // Only status_failed moves on to orba.ini; a tavi.ini that is too large stops the search with
  // its own status.
  if (status == status_failed && !o.orba_dir.empty()) {
    to_backslashes(o.orba_dir);
    o.config_dir = o.orba_dir;
    status = read_config_file(d, o.orba_dir, "orba.ini");
  }
  return status;
}

}  // namespace

// The order matters: environment first, then the file that overrides it, then defaults and exports
// computed from the merged result.
void read_config(Driver& d) {
  DriverOptions& o = d.options;
  read_environment(o);
  int status = read_first_config_file(d);
  if (status == status_failed) say(msg::no_config_file, "tavi.ini", "orba.ini");
  if (status != status_ok) throw RunEnd{exit_failure};
  for (std::string* dir : {&o.compiler_path, &o.assembler_path, &o.linker_path}) {
    // Tools without a directory of their own are looked for beside the configuration file;
    // library_path gets no such default.
    if (dir->empty()) *dir = o.config_dir;
    to_backslashes(*dir);
  }
  // Fills in just the unset variables, so child processes find a temporary directory whichever of
  // the three they consult, and values the user set survive.
  for (const char* name : temp_variables)
    if (!host::get_env(name)) host::set_env(name, o.tmpdir);
  // Split only now, when the file's key has had its chance to replace LIBRARY_PATH; "a;b" becomes
  // two directories.
  if (!o.library_path.empty()) split_list(o.library_dirs, o.library_path, ';', from_config_tag);
}

}  // namespace hcdrv
