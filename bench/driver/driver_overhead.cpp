// Measures what hcdrv adds to the tools it runs: every tool is a program that exits at once,
// so the time beyond starting the children themselves is the driver's own.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "run.h"
#include "status.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int source_count = 8;         // sources in the workspace, s0.c to s7.c
constexpr int children_per_source = 3;  // preprocessor, compiler and assembler
constexpr int tool_start_rounds = 50;   // bare starts timed to learn what one costs

// A scratch directory with the tools, a tavi.ini and sources; the process works inside it.
struct Workspace {
  fs::path root;

  Workspace() {
    root = fs::temp_directory_path() / ("hcdrv-bench-" + std::to_string(::getpid()));
    fs::create_directories(root / "tools");
    fs::create_directories(root / "temp");
    for (const char* name : {"cppps1", "cc1ps1", "cc1plps1", "asps1", "orblink"})
      fs::create_symlink(QUICK_TOOL, root / "tools" / name);
    const std::string tools = (root / "tools").string();
    std::ofstream(root / "tavi.ini") << "[zcps1]\ncompiler_path = " << tools << "\nassembler_path = " << tools
                                     << "\nlinker_path = " << tools << "\nstdlib = libc.lib libsn.lib\n";
    for (int i = 0; i < source_count; ++i)
      std::ofstream(root / ("s" + std::to_string(i) + ".c")) << "int x;\n";
    fs::current_path(root);
    ::setenv("TAVI_PATH", root.c_str(), 1);
    ::setenv("TMP", (root / "temp").c_str(), 1);
  }
  ~Workspace() { fs::remove_all(root); }
};

Workspace& workspace() {
  static Workspace w;
  return w;
}

int spawn_and_wait(const std::string& path, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  if (::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

double seconds_per_tool_start() {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < tool_start_rounds; ++i) spawn_and_wait(QUICK_TOOL, {"tool"});
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / tool_start_rounds;
}

// Reports the time beyond `processes` bare starts, shared out over `children` children.
void report_overhead(benchmark::State& state, double seconds, int processes, int children) {
  double per_run = seconds / static_cast<double>(state.iterations());
  double overhead = (per_run - processes * seconds_per_tool_start()) / children;
  state.counters["children_per_run"] = children;
  state.counters["driver_ms_per_child"] = overhead * 1e3;
}

void BM_StartToolDirectly(benchmark::State& state) {
  workspace();
  for (auto _ : state) benchmark::DoNotOptimize(spawn_and_wait(QUICK_TOOL, {"tool"}));
}
BENCHMARK(BM_StartToolDirectly)->Unit(benchmark::kMillisecond);

// The real program: one compile and link of one source is four children plus the driver.
void BM_ProgramCompileAndLink(benchmark::State& state) {
  workspace();
  const std::string program = std::string(HCDRV_DIR) + "/zcps1";
  double seconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (spawn_and_wait(program, {program, "s0.c", "-o", "game"}) != 0) state.SkipWithError("driver failed");
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const int children = children_per_source + 1;  // and the linker
  report_overhead(state, seconds, children + 1, children);
}
BENCHMARK(BM_ProgramCompileAndLink)->Unit(benchmark::kMillisecond);

// The library in this process: eight sources and a link are 25 children.
void BM_RunDriverEightSources(benchmark::State& state) {
  workspace();
  std::vector<std::string> args{"zcps1", "-o", "game", "-lgfx"};
  for (int i = 0; i < source_count; ++i) args.push_back("s" + std::to_string(i) + ".c");
  double seconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (hcdrv::run_driver(args) != hcdrv::exit_success) state.SkipWithError("driver failed");
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const int children = source_count * children_per_source + 1;  // and the linker
  report_overhead(state, seconds, children, children);
}
BENCHMARK(BM_RunDriverEightSources)->Unit(benchmark::kMillisecond);

}  // namespace
