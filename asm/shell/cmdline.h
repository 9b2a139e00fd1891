// Start-up settings: the ORBARM variable, an @ command file or the command line,
// turned into the four file names, the switches, the command-line equates, the
// include paths and the starting assembler options.
#pragma once
#include <string>
#include <vector>

namespace pkt {

struct Settings {
  // The four file-name slots; empty means not given.
  std::string source, object, symbol, listing;
  // Switches.
  bool list_conditioned = false;   // /c
  bool global_to_object = false;   // /g
  bool status_display = false;     // /i
  bool long_prelude = false;       // /k
  bool linkable = false;           // /l
  bool list_macros = false;        // /m
  bool binary = false;             // /p
  bool srecords = false;           // /ps
  bool quiet = false;              // /q
  bool equates_to_output = false;  // /w
  bool undefined_as_xref = false;  // /x
  bool line_info = false;          // /z
  bool debug_info = false;         // /zd
  // Derived from the file names.
  bool no_object = true;
  bool no_symbol = true;
  int download_target = -1;  // 0 to 7 in download mode
  // Command-line equates ("name = value") and include paths, in order.
  std::vector<std::string> equates;
  std::vector<std::string> include_paths;
};

// Reads ORBARM and the program arguments (argv[1] onwards) into the run's
// Settings and AsmOptions; opens the listing file when one is named. On a fault
// the message has been printed and false is returned (exit status 3).
bool parse_startup(int argc, const char* const* argv);

// The option-letter parser shared with the opt directive. Parses from text and
// sets *stop to the first character after the last option. Returns nullptr on
// success or the fault's message.
const char* parse_asm_options(const char* text, const char** stop);

// Adds "." and ext to name when its last component has no extension.
std::string add_default_extension(const std::string& name, const char* ext);

// The banner and usage text exactly as printed.
extern const char* const BannerText;
extern const char* const UsageText;

}  // namespace pkt
