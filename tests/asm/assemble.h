// Test helper: writes a source file into a fresh temporary directory, runs the
// assembler in-process on it and captures everything printed on the console.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "host/host.h"
#include "run/assembly.h"

namespace pkt::test {

struct RunResult {
  int status;
  std::string output;
};

// A scratch directory removed again when the object goes.
class TempDir {
 public:
  TempDir() {
    auto base = std::filesystem::temp_directory_path();
    for (int i = 0;; ++i) {
      path_ = base / ("pktasm-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
      if (std::filesystem::create_directory(path_)) break;
    }
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  // Writes a file (bytes as given) and returns its full path.
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::binary) << text;
    return file(name);
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

 private:
  static int& counter() {
    static int n = 0;
    return n;
  }
  std::filesystem::path path_;
};

// A host path in the form the command line takes: '/' starts a switch there, so
// file names are written with '\' (the host layer maps it back at the file call).
inline std::string system_name(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// Runs the assembler with the given arguments, capturing the console.
inline RunResult run(const std::vector<std::string>& args) {
  std::string out;
  host::set_console_sink(&out);
  int status = run_assembler(args);
  host::set_console_sink(nullptr);
  return {status, out};
}

// Assembles source (written as src.s in dir) with switches placed before the file
// names; "/q" is added unless the switches already hold it, so the output is the
// messages alone. files_tail follows the source name as given (use system_name).
inline RunResult assemble(const TempDir& dir, const std::string& source,
                          std::vector<std::string> switches = {}, const std::string& files_tail = "") {
  std::string src = dir.write("src.s", source);
  bool quiet = false;
  for (auto& s : switches) quiet |= (s == "/q" || s == "/Q");
  if (!quiet) switches.insert(switches.begin(), "/q");
  switches.push_back(system_name(src) + files_tail);
  return run(switches);
}

}  // namespace pkt::test
