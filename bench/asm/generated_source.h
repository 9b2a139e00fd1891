// Benchmark helper: a generated source text in a scratch file that goes again
// with the object, and an in-process run of the assembler over it.
#pragma once
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "host/host.h"
#include "run/assembly.h"

namespace pkt::bench {

class GeneratedSource {
 public:
  GeneratedSource(const std::string& tag, const std::string& text) {
    dir_ =
        std::filesystem::temp_directory_path() / ("pktasm-bench-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    std::string path = (dir_ / "source.s").string();
    host::File* f = host::open_write(path);
    host::write(f, text.data(), text.size());
    host::close(f);
    // '/' starts a switch on the command line: the names go with '\'.
    name_ = path;
    object_ = (dir_ / "out").string();
    for (std::string* s : {&name_, &object_})
      for (char& c : *s)
        if (c == '/') c = '\\';
  }
  ~GeneratedSource() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  GeneratedSource(const GeneratedSource&) = delete;
  GeneratedSource& operator=(const GeneratedSource&) = delete;

  // Assembles the source quietly; false (with the console in *console) when it fails.
  bool assemble(std::string* console) const { return assemble(console, {}, false); }
  // The same with further switches, and with a listing beside the object file.
  bool assemble(std::string* console, std::vector<std::string> switches, bool listing) const {
    console->clear();
    switches.insert(switches.begin(), "/q");
    switches.push_back(name_ + "," + object_ + (listing ? ",," + object_ : ""));
    host::set_console_sink(console);
    int status = run_assembler(switches);
    host::set_console_sink(nullptr);
    return status == 0;
  }

 private:
  std::filesystem::path dir_;
  std::string name_, object_;
};

}  // namespace pkt::bench
