// add, sub, cmp and mov: the operands are classified, three-operand forms that
// name their destination twice are reduced to two, and the format comes from
// the mnemonic's row of the alternative table.
#include "arm/operands.h"
#include "arm/thumb_encoders.h"
#include "core/diag.h"

namespace pkt {

namespace {

// The base word of each format for one mnemonic; 0: the form does not exist.
struct Alternatives {
  std::uint16_t three_low;      // format 2: Rd,Rs,Rn or Rd,Rs,#imm3
  std::uint16_t immediate8;     // format 3: Rd,#imm8
  std::uint16_t high_register;  // format 5: at least one high register
  std::uint16_t two_low;        // Rd,Rs
  std::uint16_t pc_sp_offset;   // format 12: Rd,pc or sp,#imm
  std::uint16_t sp_adjust;      // format 13: sp,#imm
};

constexpr Alternatives AlternativeTable[] = {
    /* add */ {0x1800, 0x3000, 0x4400, 0, 0xA000, 0xB000},
    /* sub */ {0x1A00, 0x3800, 0, 0, 0, 0},
    /* cmp */ {0, 0x2800, 0x4500, 0x4280, 0, 0},
    /* mov */ {0, 0x2000, 0x4600, 0x1C00, 0, 0},
};

constexpr int RnField = 6;
constexpr std::uint16_t ImmediateFormBit = 1u << 10;  // format 2: the third operand is #imm3
constexpr std::uint16_t HighRdBit = 1u << 7;          // format 5
constexpr std::uint16_t HighRsBit = 1u << 6;          // format 5
constexpr std::uint16_t SpSourceBit = 1u << 11;       // format 12: sp rather than pc
constexpr std::uint16_t NegativeAdjustBit = 1u << 7;  // format 13: subtract
constexpr std::uint32_t Imm3Max = 7;
constexpr std::uint32_t WordScale = 4;
constexpr std::uint32_t SpAdjustMax = 127;
constexpr std::uint32_t PcSpOffsetMax = 255;

// The base word, or "Illegal addressing mode" when the form does not exist.
std::uint16_t form(std::uint16_t base) {
  if (base == 0) illegal_addressing_mode();
  return base;
}

bool low(const ThumbOperand& op) { return op.kind == OperandClass::LowRegister; }
bool immediate(const ThumbOperand& op) { return op.kind == OperandClass::Immediate; }
bool same_register(const ThumbOperand& a, const ThumbOperand& b) {
  return is_register(a) && a.kind == b.kind && a.reg == b.reg;
}

// Rd,Rd,#imm becomes Rd,#imm when the immediate needs more than three bits
// (always for a high Rd).
void reduce_operands(ThumbInstruction& in) {
  if (in.count != 3 || !same_register(in.ops[0], in.ops[1]) || !immediate(in.ops[2])) return;
  const OperandValue& v = in.ops[2].value;
  if (low(in.ops[0]) && v.known && static_cast<std::uint32_t>(v.value) <= Imm3Max) return;
  in.ops[1] = in.ops[2];
  in.count = 2;
}

void immediate8(ThumbInstruction& in, const Alternatives& row) {
  in.half = static_cast<std::uint16_t>(form(row.immediate8) | in.ops[0].reg << ThumbRd8Field);
  place_thumb_field(in, in.ops[1], PatchType::UnsignedByte, unsigned_byte_field);
}

void high_registers(ThumbInstruction& in, const Alternatives& row) {
  const ThumbOperand &rd = in.ops[0], &rs = in.ops[1];
  in.half = static_cast<std::uint16_t>(form(row.high_register) | (rd.reg & LowRegisterMask) |
                                       (rs.reg & LowRegisterMask) << ThumbRsField);
  if (!low(rd)) in.half |= HighRdBit;
  if (!low(rs)) in.half |= HighRsBit;
}

void sp_adjust(ThumbInstruction& in, const Alternatives& row) {
  in.half = form(row.sp_adjust);
  std::int32_t v = known_value(in.ops[1]);
  if (v < 0) {
    in.half |= NegativeAdjustBit;
    v = -v;
  }
  const ThumbField f = scaled_field(v, WordScale, SpAdjustMax);
  if (!f.ok()) report_field_fault(f.fault.message, in.ops[1].value.value);
  in.half = static_cast<std::uint16_t>(in.half | f.bits);
}

void two_operands(ThumbInstruction& in, const Alternatives& row) {
  const ThumbOperand &rd = in.ops[0], &rs = in.ops[1];
  if (low(rd) && immediate(rs)) return immediate8(in, row);
  if (low(rd) && low(rs)) {
    in.half = static_cast<std::uint16_t>(form(row.two_low) | rd.reg | rs.reg << ThumbRsField);
    return;
  }
  if (is_register(rd) && is_register(rs)) return high_registers(in, row);
  if (is_register_number(rd, ThumbSp) && immediate(rs)) return sp_adjust(in, row);
  illegal_addressing_mode();
}

// Rd,Rs,Rn and Rd,Rs,#imm3 (format 2).
void three_low(ThumbInstruction& in, const Alternatives& row) {
  const ThumbOperand &rd = in.ops[0], &rs = in.ops[1], &third = in.ops[2];
  in.half = static_cast<std::uint16_t>(form(row.three_low) | rd.reg | rs.reg << ThumbRsField);
  if (low(third)) {
    in.half = static_cast<std::uint16_t>(in.half | third.reg << RnField);
  } else if (immediate(third)) {
    in.half =
        static_cast<std::uint16_t>(in.half | ImmediateFormBit | known_scaled(third, 1, Imm3Max) << RnField);
  } else {
    illegal_addressing_mode();
  }
}

// Rd,pc,#imm and Rd,sp,#imm (format 12).
void pc_sp_offset(ThumbInstruction& in, const Alternatives& row) {
  const ThumbOperand &rd = in.ops[0], &source = in.ops[1];
  const bool sp = is_register_number(source, ThumbSp);
  if (!sp && !is_register_number(source, ThumbPc)) illegal_addressing_mode();
  if (!immediate(in.ops[2])) illegal_addressing_mode();
  in.half = static_cast<std::uint16_t>(form(row.pc_sp_offset) | rd.reg << ThumbRd8Field);
  if (sp) in.half |= SpSourceBit;
  place_thumb_field(in, in.ops[2], PatchType::ThumbWordOffset, word_offset_field);
}

void three_operands(ThumbInstruction& in, const Alternatives& row) {
  if (!low(in.ops[0])) illegal_addressing_mode();
  if (low(in.ops[1])) return three_low(in, row);
  if (in.ops[1].kind == OperandClass::HighRegister) return pc_sp_offset(in, row);
  illegal_addressing_mode();
}

}  // namespace

void encode_thumb_arithmetic(ThumbInstruction& in) {
  const Alternatives& row = AlternativeTable[in.half];
  classify_operands(in);
  require_operands(in, 2, 3);
  reduce_operands(in);
  if (in.count == 2)
    two_operands(in, row);
  else
    three_operands(in, row);
  finish_thumb_instruction(in);
}

}  // namespace pkt
