// What a chain of forward equates costs (e0 equ e1+1, e1 equ e2+1, ... the last
// equ 1): every link is settled after the source pass, so the cost per equate
// should stay flat as the chain grows.
#include <benchmark/benchmark.h>
#include <string>

#include "generated_source.h"

namespace {

std::string chain(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "e" + std::to_string(i) + " equ e" + std::to_string(i + 1) + "+1\n";
  return text + "e" + std::to_string(n) + " equ 1\n";
}

void BM_ForwardEquateChain(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  const pkt::bench::GeneratedSource source("chain-" + std::to_string(n), chain(n));
  std::string console;
  for (auto _ : st) {
    if (!source.assemble(&console)) {
      st.SkipWithError(("the chain did not assemble: " + console.substr(0, 200)).c_str());
      return;
    }
  }
  st.counters["s/equate"] = benchmark::Counter(static_cast<double>(n) * st.iterations(),
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ForwardEquateChain)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
