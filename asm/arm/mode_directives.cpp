// code32 and code16: the instruction set of the following statements, with
// the alignment it needs and the records that tell the second pass.
#include "arm/arm_directive_rows.h"
#include "arm/instruction_output.h"
#include "core/core_state.h"
#include "emit/emission.h"

namespace pkt {

void directive_code32(const std::uint8_t*) {
  align_instruction(ArmInstructionSize);
  record_line_mark();
  record_instruction_set(InstructionMode::Arm);
  core_state().opts.mode = InstructionMode::Arm;
}

void directive_code16(const std::uint8_t*) {
  align_instruction(ThumbInstructionSize);
  record_instruction_set(InstructionMode::Thumb);
  core_state().opts.mode = InstructionMode::Thumb;
}

}  // namespace pkt
