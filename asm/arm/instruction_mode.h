// The instruction set statements are assembled for (ARM or Thumb), kept with the
// assembler options so that pusho/popo save and restore it.
#pragma once
#include <cstdint>

namespace pkt {

enum class InstructionMode : std::uint8_t { Arm, Thumb };

struct ArmState {
  InstructionMode mode = InstructionMode::Arm;
};

}  // namespace pkt
