// Fuzz target: pktasm on arbitrary source text. The first byte of an input chooses the
// switches of the run, the rest is written as a source file in a scratch directory and
// assembled in-process, quietly, with every output file (object or image, symbol file,
// listing) written beside it, so that the writers are fuzzed with the source; the directory
// is emptied after each run. Option byte, bit by bit:
//   bits 0-1  output kind: executable, linkable (/l), pure binary (/p), S-records (/ps)
//   bit 2     expanded lines in the listing (/m)
//   bit 3     case-sensitive names (/c)
//   bit 4     source-level debug records (/zd)
//   bit 5     the long prelude (/k)
//   bit 6     equates in the symbol file (/w)
//   bit 7     local labels in the symbol file (/o v+)
#include <cstdint>
#include <string>
#include <vector>

#include "pktasm_run.h"
#include "scratch.h"

namespace {

const char* const kind_switches[] = {nullptr, "/l", "/p", "/ps"};
constexpr unsigned KindMask = 3;

struct FlagSwitch {
  unsigned bit;
  const char* text;
};
const FlagSwitch flag_switches[] = {{1u << 2, "/m"}, {1u << 3, "/c"}, {1u << 4, "/zd"},
                                    {1u << 5, "/k"}, {1u << 6, "/w"}, {1u << 7, "/ov+"}};

std::string scratch;

std::vector<std::string> switches_for(unsigned option_byte) {
  std::vector<std::string> args{"/q"};
  if (const char* kind = kind_switches[option_byte & KindMask]) args.push_back(kind);
  for (const FlagSwitch& f : flag_switches)
    if (option_byte & f.bit) args.push_back(f.text);
  return args;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  scratch = fuzz::enter_scratch("fuzz-pktasm-source", argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const unsigned option_byte = size ? data[0] : 0;
  const std::string_view source = size ? fuzz::as_text(data + 1, size - 1) : std::string_view();
  fuzz::write_file(scratch + "/f.s", source);
  std::vector<std::string> args = switches_for(option_byte);
  args.push_back("f.s,f.out,f.sym,f.lst");
  fuzz::run_pktasm_quietly(args);
  fuzz::clear_dir(scratch);
  return 0;
}
