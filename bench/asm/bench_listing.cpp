// What a listing costs: a generated program of about 300 thousand lines
// (instructions, data, comments and macro calls) assembled without a listing,
// with one, and with one that shows the macro expansions (/m). The target: a
// listing adds at most a quarter to the time; the ratio counter of each listed
// run is its time over the time of the run without a listing.
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <vector>

#include "generated_source.h"

namespace {

constexpr int Blocks = 30000;

// A macro used by every block of the program.
const char* const Prologue =
    "save macro\n"
    "\tstmfd\tsp!,{r4-r6,lr}\n"
    "\tmov\tr4,#\\1\n"
    "\tendm\n";

// Ten lines of the kind a hand-written ARM source is made of.
std::string block(int n) {
  const std::string k = std::to_string(n);
  return "func_" + k + "\tsave\t" + std::to_string(n % 200) +
         "\n"
         "\tadd\tr2,r2,#0x10\t\t; step on\n"
         "loop_" +
         k +
         "\tldr\tr3,[r4,#8]\n"
         "\tsubs\tr5,r5,#1\n"
         "\tbne\tloop_" +
         k +
         "\n"
         "\tldmfd\tsp!,{r4-r6,pc}\n"
         "\n"
         "* block " +
         k +
         " ends here\n"
         "msg_" +
         k +
         "\tdcb\t\"Hello, world\",13,10,0\n"
         "tab_" +
         k + "\tdcd\tfunc_" + k + ",loop_" + k + ",msg_" + k + "\n";
}

const pkt::bench::GeneratedSource& program() {
  static const pkt::bench::GeneratedSource source("listing", [] {
    std::string text = Prologue;
    for (int i = 0; i < Blocks; ++i) text += block(i);
    return text;
  }());
  return source;
}

double seconds_to_assemble(benchmark::State& st, const std::vector<std::string>& switches, bool listing) {
  std::string console;
  const auto start = std::chrono::steady_clock::now();
  if (!program().assemble(&console, switches, listing)) st.SkipWithError(console.c_str());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration assembles once without and once with the listing; the
// iteration's time is the listed run's.
void run_listed(benchmark::State& st, const std::vector<std::string>& switches) {
  double plain = 0, listed = 0;
  for (auto _ : st) {
    st.PauseTiming();
    plain += seconds_to_assemble(st, {}, false);
    st.ResumeTiming();
    listed += seconds_to_assemble(st, switches, true);
  }
  st.counters["ratio"] = plain > 0 ? listed / plain : 0;
  st.counters["lines"] = benchmark::Counter(10.0 * Blocks, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_AssembleWithListing(benchmark::State& st) { run_listed(st, {}); }
void BM_AssembleWithExpandedListing(benchmark::State& st) { run_listed(st, {"/m"}); }

BENCHMARK(BM_AssembleWithListing)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_AssembleWithExpandedListing)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
