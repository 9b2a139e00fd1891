// Multiply and multiply-accumulate, short and long: register operands only,
// without checks of which registers may be combined.
#include <iterator>

#include "arm/arm_encoders.h"
#include "arm/instruction_output.h"
#include "arm/operands.h"
#include "isa/arm_bits.h"

namespace pkt {

namespace {

constexpr std::uint32_t AccumulateBit = 1u << 21;

// Register fields in operand order: mul Rd,Rm,Rs; mla Rd,Rm,Rs,Rn; long RdLo,RdHi,Rm,Rs.
constexpr int MulFields[] = {ArmRn, ArmRm, ArmRs};
constexpr int MlaFields[] = {ArmRn, ArmRm, ArmRs, ArmRd};
constexpr int LongFields[] = {ArmRd, ArmRn, ArmRm, ArmRs};

}  // namespace

void encode_multiply(ArmInstruction& in) {
  if (in.word & AccumulateBit)
    parse_registers_at(in, MlaFields, static_cast<int>(std::size(MlaFields)));
  else
    parse_registers_at(in, MulFields, static_cast<int>(std::size(MulFields)));
  finish_arm_instruction(in);
}

void encode_long_multiply(ArmInstruction& in) {
  parse_registers_at(in, LongFields, static_cast<int>(std::size(LongFields)));
  finish_arm_instruction(in);
}

}  // namespace pkt
