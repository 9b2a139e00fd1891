// What the symbol table costs per definition and per lookup, at ten thousand
// and at a million names: both should stay flat as the table grows.
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

#include "run/assembly_state.h"
#include "symbols/symbol_table.h"

namespace {

std::vector<std::string> label_names(std::int64_t n) {
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) names.push_back("label_" + std::to_string(i));
  return names;
}

void per_name(benchmark::State& st, std::int64_t n, const char* counter) {
  st.counters[counter] = benchmark::Counter(static_cast<double>(n) * static_cast<double>(st.iterations()),
                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// find_or_create of names not in the table yet, into a fresh table each time.
void BM_DefineNames(benchmark::State& st) {
  const std::vector<std::string> names = label_names(st.range(0));
  for (auto _ : st) {
    st.PauseTiming();
    pkt::reset_state();
    st.ResumeTiming();
    for (const std::string& n : names) benchmark::DoNotOptimize(pkt::find_or_create(n));
  }
  per_name(st, st.range(0), "s/definition");
}
BENCHMARK(BM_DefineNames)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// lookup of names that are all in the table.
void BM_LookUpNames(benchmark::State& st) {
  const std::vector<std::string> names = label_names(st.range(0));
  pkt::reset_state();
  for (const std::string& n : names) pkt::find_or_create(n);
  for (auto _ : st)
    for (const std::string& n : names) benchmark::DoNotOptimize(pkt::lookup(n));
  per_name(st, st.range(0), "s/lookup");
}
BENCHMARK(BM_LookUpNames)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
