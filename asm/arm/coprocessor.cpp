// Coprocessor instructions: cdp, mrc and mcr with their numbered fields, and
// the transfers ldc and stc with their addressing modes.
#include <iterator>

#include "arm/arm_encoders.h"
#include "arm/instruction_output.h"
#include "arm/operands.h"
#include "core/diag.h"
#include "isa/arm_bits.h"
#include "isa/arm_fields.h"
#include "isa/arm_messages.h"

namespace pkt {

namespace {

constexpr std::uint32_t FieldMax = 15;
constexpr std::uint32_t OpcodeMax3 = 7;  // the 3-bit opcode fields
constexpr std::int32_t WordBytes = 4;
constexpr int Op2Field = 5;

enum class FieldKind : std::uint8_t { Number, Coprocessor, CoRegister, ArmRegister };

struct CoprocessorField {
  FieldKind kind;
  int bit;
  std::uint32_t max;
};

// Operand order of cdp pN,op1,cD,cN,cM and of mrc/mcr pN,op1,Rd,cN,cM; both may add ",op2".
constexpr CoprocessorField CdpFields[] = {{FieldKind::Coprocessor, 8, FieldMax},
                                          {FieldKind::Number, 20, FieldMax},
                                          {FieldKind::CoRegister, 12, FieldMax},
                                          {FieldKind::CoRegister, 16, FieldMax},
                                          {FieldKind::CoRegister, 0, FieldMax}};
constexpr CoprocessorField RegisterTransferFields[] = {{FieldKind::Coprocessor, 8, FieldMax},
                                                       {FieldKind::Number, 21, OpcodeMax3},
                                                       {FieldKind::ArmRegister, ArmRd, FieldMax},
                                                       {FieldKind::CoRegister, 16, FieldMax},
                                                       {FieldKind::CoRegister, 0, FieldMax}};
constexpr CoprocessorField Op2 = {FieldKind::Number, Op2Field, OpcodeMax3};
constexpr CoprocessorField TransferFields[] = {{FieldKind::Coprocessor, 8, FieldMax},
                                               {FieldKind::CoRegister, 12, FieldMax}};

[[noreturn]] void format_error() { error_and_recover("Error in co-processor instruction format"); }
[[noreturn]] void addressing_error() { error_and_recover("Illegal addressing mode for co-pro op"); }

bool digit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// A decimal number after its prefix letter (p for coprocessors, c for their registers).
void parse_coprocessor_field(ArmInstruction& in, std::uint8_t prefix, int bit, std::uint32_t max) {
  if (prefix && !skip_char(&in.p, prefix)) format_error();
  if (!digit(*in.p)) format_error();
  std::uint32_t n = 0;
  while (digit(*in.p)) {
    n = n * 10 + (*in.p++ - '0');
    if (n > max) format_error();
  }
  in.word |= n << bit;
}

void parse_field(ArmInstruction& in, const CoprocessorField& f) {
  switch (f.kind) {
    case FieldKind::Number: return parse_coprocessor_field(in, 0, f.bit, f.max);
    case FieldKind::Coprocessor: return parse_coprocessor_field(in, 'p', f.bit, f.max);
    case FieldKind::CoRegister: return parse_coprocessor_field(in, 'c', f.bit, f.max);
    case FieldKind::ArmRegister: return parse_register_at(in, f.bit);
  }
}

template <std::size_t N>
void parse_fields(ArmInstruction& in, const CoprocessorField (&fields)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if (i) expect_comma(&in.p);
    parse_field(in, fields[i]);
  }
}

template <std::size_t N>
void encode_with_op2(ArmInstruction& in, const CoprocessorField (&fields)[N]) {
  parse_fields(in, fields);
  if (skip_char(&in.p, ',')) parse_field(in, Op2);
  finish_arm_instruction(in);
}

// '#expr' counting words, as written. An offset known later must not be
// negative, so the patched form adds it.
void read_offset(ArmInstruction& in) {
  if (!skip_char(&in.p, '#')) addressing_error();
  const OperandValue v = evaluate_operand(&in.p);
  if (!v.known) in.word |= ArmUpBit;
  place_field(in, v, PatchType::UnsignedByte, coprocessor_offset_field);
}

// A label: pre-indexed from pc, the distance in bytes turned into words.
void read_pc_relative(ArmInstruction& in) {
  in.word |= ArmPreIndexBit | ArmPc << ArmRn;
  evaluate_operand(&in.p);
  const OperandValue distance = arm_pc_offset();
  if (!distance.known) {
    divide_by_word();
    in.word |= ArmUpBit;
    return defer_field(&in.patch, PatchType::UnsignedByte);
  }
  if (distance.value % WordBytes) report_field_fault(MsgIllegalValue, distance.value);
  place_field(in, {true, distance.value / WordBytes}, PatchType::UnsignedByte, coprocessor_offset_field);
}

void read_address(ArmInstruction& in) {
  if (!skip_char(&in.p, '[')) return read_pc_relative(in);
  parse_register_at(in, ArmRn);
  if (skip_char(&in.p, ']')) {
    if (!skip_char(&in.p, ',')) {
      in.word |= ArmPreIndexBit | ArmUpBit;  // a bare [Rn] is [Rn,#0]
      return;
    }
    in.word |= ArmWriteBackBit;  // post-indexed: the base is always written back
    return read_offset(in);
  }
  if (!skip_char(&in.p, ',')) addressing_error();
  in.word |= ArmPreIndexBit;
  read_offset(in);
  if (!skip_char(&in.p, ']')) addressing_error();
  if (skip_char(&in.p, '!')) in.word |= ArmWriteBackBit;
}

}  // namespace

void encode_coprocessor_operation(ArmInstruction& in) { encode_with_op2(in, CdpFields); }

void encode_coprocessor_register(ArmInstruction& in) { encode_with_op2(in, RegisterTransferFields); }

void encode_coprocessor_transfer(ArmInstruction& in) {
  parse_fields(in, TransferFields);
  expect_comma(&in.p);
  read_address(in);
  finish_arm_instruction(in);
}

}  // namespace pkt
