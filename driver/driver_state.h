// The settings shared by the whole run: FileKind, ModeFlags, DriverOptions and the Driver
// record that holds them with the current target descriptor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "arg_list.h"

namespace hcdrv {

class TargetDescriptor;

enum class FileKind : std::int32_t {
  linker_input = 0,  // object file, library or anything unrecognised
  c_source = 1,
  preprocessed_c = 2,
  cxx_source = 3,
  preprocessed_cxx = 4,
  asm_source = 5,
  asm_to_preprocess = 6,
  header = 7,
};

struct ModeFlags {
  bool compile_only = false;     // -c
  bool assembly_only = false;    // -S
  bool preprocess_only = false;  // -E, -M, -MM
  bool verbose = false;          // -v
  bool use_stdlib = true;        // cleared by -nostdlib
  bool undef = false;            // -undef
  bool cxx_comments = false;     // -comments-c++
  bool ansi = false;             // -ansi
  bool save_temps = false;       // -save-temps
};

struct DriverOptions {
  std::string output;
  std::string tavi_dir;
  std::string orba_dir;
  std::string config_dir;
  std::string compiler_path;
  std::string assembler_path;
  std::string linker_path;
  std::string flags;
  std::string tmpdir;
  std::string library_path;
  std::string link_script;
  std::string entry_point;
  std::string script_file;
  std::vector<std::string> command;  // the next child's arguments; element 0 is its name
  ArgList cpp_args;
  ArgList cc1_args;
  ArgList as_args;
  ArgList linker_args;
  ArgList library_dirs;
  ArgList libraries;
  ArgList temp_files;
  ArgList input_files;
};

// The tag of an input of `kind` in `input_files`.
inline std::int32_t kind_tag(FileKind kind) { return static_cast<std::int32_t>(kind); }

// The number in the first temporary file name tried.
inline constexpr int first_temp_number = 2;

// One run of the driver.
struct Driver {
  DriverOptions options;
  ModeFlags mode;
  FileKind language = FileKind::linker_input;  // forced by -x; linker_input = decide by extension
  std::string linker_name_override;
  std::string linker_flags_override;
  bool has_linker_flags_override = false;
  std::unique_ptr<TargetDescriptor> target;
  int next_temp_number = first_temp_number;  // the number of the next temporary file name tried
  int command_file_depth = 0;                // command files being read, one inside the other

  Driver();
  ~Driver();
};

// Thrown to end the run at once with an exit status (the message is already printed).
struct RunEnd {
  int status;
};

}  // namespace hcdrv
