// A whole generated program: equates, then functions (prologue, a body with
// local labels every few lines, branches forward and backward, calls to
// functions before and after, PC-relative loads and adr of the function's
// table, epilogue), each followed by its data table. The same options give the
// same program, byte for byte once assembled, in either dialect.
#pragma once
#include <cstdint>
#include <cstdio>

#include "dialect.h"

namespace gen {

struct ProgramOptions {
  std::uint64_t seed = 1;
  long statements = 1000;  // instructions, data lines and equates
  std::uint32_t origin = 0;
  bool macros = false;  // prologues, epilogues and some runs written through macros and rept
};

// Writes the program; false when writing failed.
bool write_program(const ProgramOptions& options, const Dialect& dialect, std::FILE* out);

}  // namespace gen
