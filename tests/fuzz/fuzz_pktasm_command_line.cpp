// Fuzz target: pktasm's command line and the ORBARM variable. An input is ORBARM's value, a
// zero byte, then the arguments one a line; without a zero byte ORBARM is unset and the whole
// input is the arguments. The run's working directory is a scratch directory holding a small
// source, an include file and a command file, emptied and laid anew for every input.
//
// The assembler writes and, after errors, deletes the files named on its command line, so
// an input that could name a file outside the scratch directory is not run: one holding a
// `\` (the assembler's separator) or `..`, or a `/` that starts a name (right after `,` or
// `@`, blanks between allowed). Every other `/` is a switch or lies inside a relative name.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "pktasm_run.h"
#include "scratch.h"

namespace {

std::string scratch;

void lay_out_files() {
  fuzz::write_file(scratch + "/src.s", " include \"inc.s\"\nstart b start\n dcd value\n");
  fuzz::write_file(scratch + "/inc.s", "value equ 42\n");
  fuzz::write_file(scratch + "/cmd", "/q /l\r\nsrc,obj,sym\r\n\x1a/x");
}

bool names_a_file_outside(std::string_view text) {
  if (text.find('\\') != std::string_view::npos || text.find("..") != std::string_view::npos) return true;
  const std::string_view blanks(" \t\r\n\0", 5);  // the zero and line ends become blanks too
  char before_blanks = ' ';                       // the last byte before the current blanks
  for (char c : text) {
    if (c == '/' && (before_blanks == ',' || before_blanks == '@')) return true;
    if (blanks.find(c) == std::string_view::npos) before_blanks = c;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  scratch = fuzz::enter_scratch("fuzz-pktasm-command-line", argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  std::string_view text = fuzz::as_text(data, size);
  if (names_a_file_outside(text)) return 0;
  size_t zero = text.find('\0');
  if (zero == std::string_view::npos) {
    ::unsetenv("ORBARM");
  } else {
    ::setenv("ORBARM", std::string(text.substr(0, zero)).c_str(), 1);
    text.remove_prefix(zero + 1);
  }
  std::vector<std::string> args;
  if (!text.empty()) args = fuzz::split(text, std::string_view("\n\0", 2));
  lay_out_files();
  fuzz::run_pktasm_quietly(args);
  fuzz::clear_dir(scratch);
  return 0;
}
