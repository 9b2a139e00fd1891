// Runs pktasm in-process for a fuzz target, with everything it prints kept from the console.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"
#include "run/assembly.h"

namespace fuzz {

inline void run_pktasm_quietly(const std::vector<std::string>& args) {
  std::string console;
  pkt::host::set_console_sink(&console);
  pkt::run_assembler(args);
  pkt::host::set_console_sink(nullptr);
}

}  // namespace fuzz
