// What symbols and expressions cost per statement: a generated source full of
// labels, local labels, equates (constant and deferred), set symbols and
// expressions with built-in calls, assembled in-process; and the table lookup
// on its own, over names already defined.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "host/host.h"
#include "run/assembly.h"
#include "run/assembly_state.h"
#include "symbols/symbol_table.h"

namespace {

constexpr int Blocks = 25000;
constexpr int LinesPerBlock = 8;

std::string block(int n) {
  const std::string k = std::to_string(n);
  const std::string prev = std::to_string(n > 0 ? n - 1 : 0);
  return "label_" + k +
         "\n"
         "@loop equ " +
         k +
         "\n"
         "val_" +
         k + " equ " + k + "*4+(val_" + prev +
         "&255)\n"
         "count set count+1\n"
         "fwd_" +
         k + " equ val_" + std::to_string(n + 1) +
         "-@loop\n"
         "mask_" +
         k + " = (1<<(" + k + "&31))|~" + k +
         "\n"
         "flag_" +
         k + " equ def(label_" + k +
         ")&strlen('abc')\n"
         "@next: equ val_" +
         k + "<>count\n";
}

class SymbolSource {
 public:
  SymbolSource() {
    dir_ = std::filesystem::temp_directory_path() / ("pktasm-bench-sym-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    std::string path = (dir_ / "symbols.s").string();
    std::string text = "val_0 equ 0\ncount set 0\n";
    for (int i = 0; i < Blocks; ++i) text += block(i);
    text += "val_" + std::to_string(Blocks) + " equ 1\n";  // the last forward reference
    pkt::host::File* f = pkt::host::open_write(path);
    pkt::host::write(f, text.data(), text.size());
    pkt::host::close(f);
    // '/' starts a switch on the command line: the name goes with '\'.
    for (char& c : path)
      if (c == '/') c = '\\';
    name_ = path;
  }
  ~SymbolSource() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::string& name() const { return name_; }

 private:
  std::filesystem::path dir_;
  std::string name_;
};

void BM_AssembleSymbolStatements(benchmark::State& st) {
  static SymbolSource source;
  std::string console;
  for (auto _ : st) {
    console.clear();
    pkt::host::set_console_sink(&console);
    int status = pkt::run_assembler({"/q", source.name()});
    pkt::host::set_console_sink(nullptr);
    if (status != 0) {
      st.SkipWithError(("the generated source did not assemble: " + console.substr(0, 200)).c_str());
      return;
    }
  }
  const double statements = static_cast<double>(Blocks) * LinesPerBlock;
  st.counters["statements/s"] = benchmark::Counter(statements * st.iterations(), benchmark::Counter::kIsRate);
  st.counters["s/statement"] = benchmark::Counter(statements * st.iterations(),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AssembleSymbolStatements)->Unit(benchmark::kMillisecond);

// find_or_create over names that all exist: the hash and one bucket walk.
void BM_LookupExistingNames(benchmark::State& st) {
  pkt::reset_state();
  std::vector<std::string> names;
  for (int i = 0; i < 50000; ++i) names.push_back("name_" + std::to_string(i));
  for (const auto& n : names) pkt::find_or_create(n);
  std::size_t i = 0;
  for (auto _ : st) {
    benchmark::DoNotOptimize(pkt::find_or_create(names[i]));
    if (++i == names.size()) i = 0;
  }
  st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_LookupExistingNames);

}  // namespace
