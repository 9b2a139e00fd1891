// Fuzz target: hcdrv's command string. The first byte of an input chooses the program name
// (the target); the rest is the arguments, one a line (a zero byte also ends one). The
// configuration is fixed and every tool is a stand-in that exits at once, so the driver's
// own work is all that runs: option parsing, command files, wildcards, tool commands,
// temporary files and the linker script.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hcdrv_sandbox.h"
#include "run.h"

namespace {

fuzz::HcdrvSandbox sandbox;
constexpr size_t program_count = sizeof fuzz::hcdrv_program_names / sizeof fuzz::hcdrv_program_names[0];

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  sandbox.lay_out(argc, argv);
  fuzz::write_file(sandbox.config + "/tavi.ini", sandbox.standard_config());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<std::string> args{fuzz::hcdrv_program_names[data[0] % program_count]};
  std::string_view rest = fuzz::as_text(data + 1, size - 1);
  if (!rest.empty())
    for (std::string& arg : fuzz::split(rest, std::string_view("\n\0", 2))) args.push_back(std::move(arg));
  sandbox.reset();
  hcdrv::run_driver(args);
  return 0;
}
