// The banner printed before assembly and the usage text printed when pktasm is
// started without arguments, exactly as the user sees them.
#include "run/command_line.h"

namespace pkt {

// Holds the two fixed console texts as string constants. assembler_main prints the banner once the
// settings are parsed, unless the run is quiet; read_settings prints it ahead of the usage text
// when the command text is blank, without looking at the quiet setting, and then ends the start-up
// stage.
const char* const BannerText = "\nTAVI ARM version 2.06\n\n";

// The adjacent literals join into one string with nothing between them, so each needs its own line
// feed to end its line. The text is not built from the parser's tables: a switch added to
// FlagSwitches or parse_switch shows up here only when its line is added by hand.
const char* const UsageText =
    "USAGE : pktasm /options source,object,symbol,listing,temporary file\n"
    "\n"
    "Options : /c              enable listing of conditioned out lines\n"
    "          /e symb=value{;symb=value}   equate symbol(s)\n"
    "          /g              write non-global symbols to linker object file\n"
    "          /j path         specify include file search path\n"
    "          /k              allow use of ifeq, etc.\n"
    "          /l              produce linkable output file\n"
    "          /m              expand macros in listing file\n"
    "          /o opts         set assembler options/optimisations\n"
    "          /q              run quietly\n"
    "          /w              write equates to output file\n"
    "          /x              treat undefined symbols as XREFs\n"
    "          /z              include line number info in linker file\n"
    "          /zd             generate source level debug info\n"
    "Assembler options (first of +/- specified is default) :\n"
    "          an-/+           allow alternate number format\n"
    "          c-/+            case sensitivity\n"
    "          d-/+            descope local labels on equ, set, etc.\n"
    "          e+/-            print lines containing errors\n"
    "          l-/+            use '.' as leading character for local labels\n"
    "          l<char>         make <char> the local label character (not + or -)\n"
    "          s-/+            treat equated symbols as labels\n"
    "          v-/+            write local labels to symbol file\n"
    "          w+/-            print warnings\n"
    "          ws+/-           allow white space in operands\n"
    "          x-/+            assume xrefs are in the section they are declared in\n";

}  // namespace pkt
