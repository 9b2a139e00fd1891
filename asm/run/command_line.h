// Start-up settings: the ORBARM variable, an @ command file or the command line,
// turned into the four file names, the switches, the command-line equates, the
// include paths and the starting assembler options.
#pragma once

namespace pkt {

// Reads ORBARM and the program arguments (argv[1] onwards) into the run's
// Settings and AsmOptions; opens the listing file when one is named. On a fault
// the message has been printed and false is returned (exit status 3).
bool parse_startup(int argc, const char* const* argv);

// The banner and usage text exactly as printed.
extern const char* const BannerText;
extern const char* const UsageText;

}  // namespace pkt
