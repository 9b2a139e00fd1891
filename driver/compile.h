// The per-file tool runs: preprocessor, C or C++ compiler and assembler for one input.
#pragma once

#include <string>

#include "driver_state.h"
#include "status.h"

namespace hcdrv {

// Takes one input through the steps its kind needs; status_failed when a tool failed.
// After an assembly without -c the item names the object file, with kind linker_input.
int compile_one(Driver& d, ArgItem& item);

// Each runs one tool on `in`, writing `out`, and returns the tool's exit status, or a
// negative status when the tool could not be started.

int run_preprocessor(Driver& d, FileKind kind, std::string& in, std::string& out);
int run_c_compiler(Driver& d, std::string& in, std::string& out);
int run_cxx_compiler(Driver& d, std::string& in, std::string& out);
int run_assembler(Driver& d, std::string& in, std::string& out);

}  // namespace hcdrv
