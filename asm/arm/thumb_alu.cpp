// The ALU operations on two low registers (format 4) and the shifts lsl, lsr
// and asr by a register or by an immediate count (formats 4 and 1).
#include "arm/thumb_encoders.h"
#include "core/diag.h"

namespace pkt {

namespace {

constexpr int ShiftCountField = 6;
constexpr std::int32_t ShiftCountMax = 31;

// The register form (format 4) and the immediate form (format 1) of a shift.
struct ShiftForms {
  std::uint16_t by_register, by_immediate;
};

constexpr ShiftForms ShiftTable[] = {
    /* lsl */ {0x4080, 0x0000},
    /* lsr */ {0x40C0, 0x0800},
    /* asr */ {0x4100, 0x1000},
};

bool same_register(const ThumbOperand& a, const ThumbOperand& b) {
  return a.kind == b.kind && a.reg == b.reg;
}

// Op Rd,Rd,Rs takes Rs from the third place: the operands become Rd,Rs.
bool drop_repeated_destination(ThumbInstruction& in) {
  if (in.count != 3) return true;
  if (!same_register(in.ops[0], in.ops[1])) return false;
  in.ops[1] = in.ops[2];
  in.count = 2;
  return true;
}

std::uint16_t two_registers(std::uint16_t base, std::uint16_t rd, std::uint16_t rs) {
  return static_cast<std::uint16_t>(base | rd | rs << ThumbRsField);
}

}  // namespace

void encode_thumb_alu(ThumbInstruction& in) {
  classify_operands(in);
  require_operands(in, 2, 3);
  if (!drop_repeated_destination(in)) illegal_addressing_mode();
  const ThumbOperand &rd = in.ops[0], &rs = in.ops[1];
  if (rd.kind != OperandClass::LowRegister || rs.kind != OperandClass::LowRegister) illegal_addressing_mode();
  in.half = two_registers(in.half, rd.reg, rs.reg);
  finish_thumb_instruction(in);
}

void encode_thumb_shift(ThumbInstruction& in) {
  const ShiftForms& forms = ShiftTable[in.half];
  classify_operands(in);
  require_operands(in, 2, 3);
  const std::uint16_t rd = low_register(in.ops[0]);
  if (in.count == 3 && in.ops[2].kind == OperandClass::Immediate) {
    const std::uint16_t rs = low_register(in.ops[1]);
    const std::int32_t count = known_value(in.ops[2]);
    if (count < 0 || count > ShiftCountMax) error_and_recover("Shift count must be in range 0 to 31");
    // A count of 0 in lsr and asr would mean 32 to the processor: a shift by
    // nothing is lsl #0 whatever its name.
    const std::uint16_t base = count == 0 ? ShiftTable[LslRow].by_immediate : forms.by_immediate;
    in.half = static_cast<std::uint16_t>(two_registers(base, rd, rs) | count << ShiftCountField);
  } else {
    for (int i = 1; i < in.count; ++i) low_register(in.ops[i]);
    if (!drop_repeated_destination(in)) illegal_addressing_mode();
    in.half = two_registers(forms.by_register, rd, in.ops[1].reg);
  }
  finish_thumb_instruction(in);
}

}  // namespace pkt
