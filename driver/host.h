// The host layer: every operating-system call of the driver goes through here.
// Names arrive in the driver's own form (`\` separators, any case); they are mapped
// to the host's form only at the moment of the call (see native_path).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "status.h"

namespace hcdrv::host {

// Makes standard error a duplicate of standard output (children inherit both).
void merge_stderr_into_stdout();

// Writes text to standard output at once, so that it stays in order with the children's output.
void write_stdout(std::string_view text);

// An environment variable; an empty value counts as unset, as on the Windows console.
std::optional<std::string> get_env(const std::string& name);
void set_env(const std::string& name, const std::string& value);

// `\` becomes `/`; when that exact name does not exist, each component is matched
// against the directory entries without regard to case.
std::string native_path(std::string_view name);

// Failures that callers tell apart from status_failed.
inline constexpr int status_exists = -2;       // create_new_file: the name is taken
inline constexpr int status_open_failed = -3;  // write_file: the file cannot be opened
inline constexpr int status_too_large = -4;    // read_file: the file holds more than allowed

// Reads a whole file as bytes, at most `max_size` of them: status_too_large when there are
// more (a device such as /dev/zero never ends), status_failed when it cannot be opened or is
// a directory.
int read_file(const std::string& name, std::string& out, size_t max_size);
bool is_directory(const std::string& name);
bool is_readable_file(const std::string& name);

// The driver's own files (temporary files and the linker script): the directory part is
// found like any name, the last component is used exactly as the driver made it, so a file
// whose name differs only in case is never taken for one of them.

// Creates an empty file that must not exist yet (a link under the name counts as existing);
// status_exists when it does, status_failed when it cannot be made.
int create_new_file(const std::string& name);
int remove_own_file(const std::string& name);
// Replaces the contents of a file, never writing through a link; status_open_failed, or
// status_failed when the writing itself fails.
int write_own_file(const std::string& name, std::string_view data);

// The directory search: entries matching `pattern`, whose last component may hold `*` and `?`.
// Names are the entries' own names (without directory); the order is by name.
struct DirEntry {
  std::string name;
  bool is_directory = false;
};
std::vector<DirEntry> find_files(const std::string& pattern);

// The system's directory for temporary files, for when the configuration names none usable.
std::string system_temp_directory();

// Starts `path` with exactly `argv` (no shell), the driver's environment and standard
// handles, and waits. Returns its exit status, or status_failed when it cannot be started.
int spawn_and_wait(const std::string& path, const std::vector<std::string>& argv);

// Ctrl-C and termination requests (SIGINT, SIGTERM): from install_interrupt_handlers on they
// only raise a flag, which the run reads between and after its children; a child that is
// running is waited for (a Ctrl-C reaches it from the terminal by itself). SIGXFSZ is
// caught too, so that a write past the file-size limit fails instead of ending the run.
void install_interrupt_handlers();
bool interrupted();

}  // namespace hcdrv::host
