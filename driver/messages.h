// Every message the driver prints, as printf formats.
#pragma once

namespace hcdrv::msg {

// The run
inline constexpr const char* version_line = "%s %s (%s, %s)\n";
inline constexpr const char* no_input_files = "No input files specified\n";
inline constexpr const char* command_shell_out_of_memory = "Error : command shell out of memory\n";

// Configuration
inline constexpr const char* no_config_file = "Error - can't read '%s' or '%s' config files - stopping.\n";
// Takes the file name, then a size that must be passed as size_t to fit `%zu`.
inline constexpr const char* config_too_large =
    "Error - config file '%s' is too large (over %zu bytes) - stopping.\n";

// Command-line options
inline constexpr const char* missing_parameter = "Error - missing parameter to option '%s'\n";
inline constexpr const char* multiple_outputs = "Error - multiple output files specified";
// Printed for a `-x` word that is missing from the language table. The word itself is not shown.
inline constexpr const char* unknown_language = "Unknown language after -x option\n";
// parse_letter_option passes the text from the option letter on, so the leading dash does not
// appear.
inline constexpr const char* unknown_option = "Error - unknown command line option '%s'\n";
inline constexpr const char* cannot_open_command_file = "Error - Unable to open command file %s\n";
// The arguments are the name and then a size_t, in the same order as for config_too_large.
inline constexpr const char* command_file_too_large =
    "Error - command file %s is too large (over %zu bytes)\n";
inline constexpr const char* command_files_too_deep = "Error - command files nested too deeply at %s\n";

// Target descriptors
inline constexpr const char* g_not_supported = "-G not supported on this target\n";

// Tool runs and temporary files
inline constexpr const char* cannot_execute = "Error : could not execute %s\n";
inline constexpr const char* temp_out_of_memory = "Error - out of memory\n";
inline constexpr const char* cannot_create_temp = "Error - could not create temporary file '%s'\n";

// Link step
inline constexpr const char* cannot_open_script = "Error opening linker script file '%s'\n";
// write_linker_script prints this when the file was opened but writing or closing it failed;
// cannot_open_script covers the open itself.
inline constexpr const char* cannot_write_script = "Error writing linker script file '%s'\n";
inline constexpr const char* cannot_read_link_script = "Error - can't read linker script file '%s'.\n";
// The number printed is the limit, max_script_template_size, not the size of the file, because
// reading stops once the limit is passed.
inline constexpr const char* link_script_too_large =
    "Error - linker script file '%s' is too large (over %zu bytes).\n";

}  // namespace hcdrv::msg
