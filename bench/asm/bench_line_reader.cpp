// What the line reader costs: a generated source of about a million lines of
// typical assembler text (labels, instructions, comments, strings, blank lines)
// read through fetch_line alone.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/core_state.h"
#include "host/host.h"
#include "input/input_state.h"
#include "input/line_reader.h"
#include "input/source_files.h"
#include "run/assembly_state.h"

namespace {

// Builds one big source in a scratch directory, then times fetch_line walking it with nothing
// assembled. Each iteration starts from a reset state, opens the file anew, reads until fetch_line
// returns false and closes the sources, so the time includes the reset, the opening and the
// closing.
constexpr int SourceLines = 1000000;

// Ten lines of the kind a hand-written ARM source is made of.
std::string block(int n) {
  const std::string k = std::to_string(n);
  return "func_" + k +
         ":\n"
         "\tstmfd\tsp!, {r4-r6, lr}\t\t; save registers\n"
         "\tmov\tr0, r1\n"
         "\tadd r2,r2,#0x10\n"
         "loop_" +
         k +
         "\tldr\tr3, [r4, #8]\n"
         "\tsubs r5, r5, #1 ; count down\n"
         "\tbne\tloop_" +
         k +
         "\n"
         "\n"
         "* block " +
         k +
         " ends here\n"
         "msg_" +
         k + "\tdcb\t\"Hello, it's \"\"quoted\"\"\", 13, 10, 0\n";
}

class ReaderSource {
 public:
  ReaderSource() {
    // The process id in the name keeps two runs at the same time out of each other's directory.
    dir_ = std::filesystem::temp_directory_path() / ("pktasm-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "big.s").string();
    std::string text;
    // block() gives ten lines, so 1000000 / 10 = 100000 blocks make the million; the divisor has
    // to follow any change in block().
    for (int i = 0; i < SourceLines / 10; ++i) text += block(i);
    bytes_ = text.size();
    pkt::host::File* f = pkt::host::open_write(path_);
    pkt::host::write(f, text.data(), text.size());
    pkt::host::close(f);
  }
  ~ReaderSource() {
    // The error_code overload reports a failed removal without throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::string& path() const { return path_; }
  std::size_t bytes() const { return bytes_; }

 private:
  std::filesystem::path dir_;
  std::string path_;
  std::size_t bytes_ = 0;
};

void BM_FetchLine(benchmark::State& st) {
  // Static, because the benchmark library may call this function several times while it settles
  // the iteration count; the file is written once.
  static ReaderSource source;
  std::int64_t lines = 0;
  for (auto _ : st) {
    pkt::reset_state();
    pkt::core_state().pos.file = 0;
    if (!pkt::open_source(source.path())) {
      st.SkipWithError("cannot open the generated source");
      return;
    }
    while (pkt::fetch_line()) ++lines;
    benchmark::DoNotOptimize(pkt::input_state().line_buffer[0]);
    pkt::close_all_sources();
  }
  st.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
  st.SetBytesProcessed(static_cast<std::int64_t>(source.bytes()) * st.iterations());
}
BENCHMARK(BM_FetchLine)->Unit(benchmark::kMillisecond);

}  // namespace
