// The run's settings as the command line, a command file and ORBARM gave them:
// the four file names, the switches, the command-line equates and include paths.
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

}  // namespace pkt
