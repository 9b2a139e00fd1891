// The usage text, printed when the driver is started without arguments, and the version line.
#include "usage.h"

#include "console.h"
#include "messages.h"

namespace hcdrv {
namespace {

// Prints the driver's two console texts, the multi-line help and the version line. Both take the
// names that vary from the TargetDescriptor passed in and share driver_version and host_name. The
// help comes out in pieces whose order matters: a fixed head, the target's own print_option_help,
// a fixed tail, then the program names, so target options land between the -m and -ansi lines.
const char* const main_options_head =
    "\n"
    "Main options :\n"
    " -c          compile to object file\n"
    " -S          compile to assembler source\n"
    " -E          pre-process only\n"
    " -v          print executed commands\n"
    " -o FILE     specify output file\n"
    " -l LIBRARY  specify library to link in\n"
    " -L DIR      specify directory to search for libraries\n"
    " -I DIR      specify directory to search for include files\n"
    " -D NAME     define pre-processor macro\n"
    " -D NAME=DEF define pre-processor macro to string DEF\n"
    " -U NAME     undefine pre-processor macro\n"
    " -g          generate debugging information\n"
    " -ON         set optimisation level N : O0=none, O3=max\n"
    " -f...       compiler option/optimisation - see compiler documentation\n"
    " -m...       machine specific option - see compiler documentation\n";

// Ends with the heading of the program list, so the lines printed straight after it must be that
// list.
const char* const main_options_tail =
    " -ansi       check code for ANSI compliance\n"
    " -Wall       enable all warnings\n"
    " -w          disable all warnings\n"
    " -W...       other warning control - see compiler documentation\n"
    " -Wp,...     specify pre-processor option(s)\n"
    " -Wa,...     specify assembler option(s)\n"
    " -Wl,...     specify linker option(s)\n"
    " -X...       specify linker option (same as -Wl,...)\n"
    " -nostdlib   do not link in the standard libraries\n"
    " -save-temps preserve intermediate temporary files\n"
    "\n"
    "Associated expected tools: \n";

}  // namespace

void print_usage(const TargetDescriptor& target) {
  say("CC for %s v%s (%s)\n", target.display_name.c_str(), driver_version, host_name);
  say("Usage: %s [options / files]\n", target.target_tag.c_str());
  // The fixed blocks are passed as arguments to %s rather than as the format, so a percent sign
  // added to the help text prints as written.
  say("%s", main_options_head);
  target.print_option_help();
  say("%s", main_options_tail);
  // %-10s pads a shorter name to ten columns so that the brackets line up; a longer name is
  // printed whole and shifts its bracket.
  say("C preprocessor : %-10s (in INI 'compiler_path' directory)\n", target.cpp_name.c_str());
  say("C compiler     : %-10s (in INI 'compiler_path' directory)\n", target.cc1_name.c_str());
  say("C++ compiler   : %-10s (in INI 'compiler_path' directory)\n", target.cc1plus_name.c_str());
  say("Assembler      : %-10s (in INI 'assembler_path' directory)\n", target.as_name.c_str());
  say("Linker         : %-10s (in INI 'linker_path' directory)\n", target.linker_name.c_str());
  say("\nSee the supplied compiler documentation for further information\n");
}

void print_version_line(const TargetDescriptor& target) {
  say(msg::version_line, target.target_tag.c_str(), driver_version, host_name, target.version_text.c_str());
}

}  // namespace hcdrv
