// Fuzz target: hcdrv's configuration file. Each input is the whole tavi.ini; the command line
// is one of a few fixed ones, chosen by the input's length, that between them reach every
// target, every kind of input and the link. The stand-in tools exit at once.
//
// A configured linker name (with the linker directory) chooses the program the link starts,
// which could be any program on the machine; so the key is disarmed in every input (its
// `_` becomes `-`, which no key matches) and the link always starts a stand-in.
#include <cstdint>
#include <string>
#include <vector>

#include "hcdrv_sandbox.h"
#include "run.h"
#include "text.h"

namespace {

fuzz::HcdrvSandbox sandbox;

const std::vector<std::string> command_lines[] = {
    {"zcps1", "-c", "a.c", "b.cpp"},
    {"zcnin", "-v", "-G", "4", "a.c", "e.obj", "-lgfx"},
    {"zcpkt", "-thumb", "d.asm", "-o", "out", "-save-temps"},
    {"zcsat", "-E", "f.i", "a.c"},
    {"zcphx", "-linkscript", "my.lnk", "c.s", "g.ii", "-L", "lib", "-lm"},
};
constexpr size_t command_line_count = sizeof command_lines / sizeof command_lines[0];

void disarm_linker_name(std::string& text) {
  const std::string key = "linker_name";
  for (size_t at = 0; at + key.size() <= text.size(); ++at)
    if (hcdrv::starts_with_ignoring_case(std::string_view(text).substr(at), key)) text[at + 6] = '-';
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  sandbox.lay_out(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  std::string text(fuzz::as_text(data, size));
  disarm_linker_name(text);
  fuzz::write_file(sandbox.config + "/tavi.ini", text);
  sandbox.reset();
  hcdrv::run_driver(command_lines[size % command_line_count]);
  return 0;
}
