// Fuzz target: pktasm on arbitrary source text. Each input is written as a source file in a
// scratch directory and assembled in-process, quietly, with every output file (object,
// symbol, listing) written beside it; the directory is emptied after each run. The output
// format (executable, linkable, pure binary) follows the input's length, so that each
// input always takes the same road.
#include <cstdint>
#include <string>
#include <vector>

#include "pktasm_run.h"
#include "scratch.h"

namespace {

// Executable (no switch), linkable, pure binary.
const char* const format_switches[] = {nullptr, "/l", "/p"};
constexpr size_t format_count = sizeof format_switches / sizeof format_switches[0];

std::string scratch;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  scratch = fuzz::enter_scratch("fuzz-pktasm-source", argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  fuzz::write_file(scratch + "/f.s", fuzz::as_text(data, size));
  std::vector<std::string> args{"/q"};
  if (const char* format = format_switches[size % format_count]) args.push_back(format);
  args.push_back("f.s,f.out,f.sym,f.lst");
  fuzz::run_pktasm_quietly(args);
  fuzz::clear_dir(scratch);
  return 0;
}
