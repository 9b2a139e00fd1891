// Instruction matching: no ARM or Thumb instruction table is built into the
// assembler yet, so every opcode goes on to the directives and macros.
#include "arm/instruction_match.h"

namespace pkt {

bool match_instruction(const std::uint8_t*) { return false; }

}  // namespace pkt
