// The instruction matchers of the current instruction set, tried first for an
// opcode that starts with a lower-case letter.
#pragma once
#include <cstdint>

namespace pkt {

// Assembles the statement when the opcode field at opcode is an instruction (or
// an instruction-matcher keyword) of the current set; false when it is not.
bool match_instruction(const std::uint8_t* opcode);

}  // namespace pkt
