// Data processing: the three-operand operations, mov and mvn, the comparisons,
// and operand 2 as a rotated immediate or a shifted register.
#include "arm/arm_encoders.h"
#include "arm/instruction_output.h"
#include "arm/operands.h"
#include "core/diag.h"
#include "isa/arm_bits.h"
#include "isa/arm_fields.h"

namespace pkt {

namespace {

constexpr std::uint32_t FirstCompareOpcode = 8;  // tst, teq, cmp, cmn
constexpr std::uint32_t LastCompareOpcode = 11;
constexpr std::uint32_t MovOpcode = 13;
constexpr std::uint32_t MvnOpcode = 15;

// The register operands before operand 2, each followed by its comma.
void leading_registers(ArmInstruction& in) {
  const std::uint32_t opcode = in.word >> ArmOpcodeShift & ArmOpcodeMask;
  if (opcode == MovOpcode || opcode == MvnOpcode) {
    parse_register_at(in, ArmRd);
  } else if (opcode >= FirstCompareOpcode && opcode <= LastCompareOpcode) {
    parse_register_at(in, ArmRn);
  } else {
    parse_register_at(in, ArmRd);
    expect_comma(&in.p);
    // No two-operand shorthand: an immediate here stands where Rn and its comma belong.
    if (*in.p == '#') err_expected_comma();
    parse_register_at(in, ArmRn);
  }
  expect_comma(&in.p);
}

}  // namespace

void parse_immediate_operand2(ArmInstruction& in) {
  in.word |= ArmImmediateBit;
  place_field(in, evaluate_operand(&in.p), PatchType::ArmImmediate, operand2_immediate_field);
}

void encode_data_processing(ArmInstruction& in) {
  leading_registers(in);
  if (skip_char(&in.p, '#'))
    parse_immediate_operand2(in);
  else
    parse_shifted_register(in);
  finish_arm_instruction(in);
}

}  // namespace pkt
