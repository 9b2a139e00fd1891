// The operand readers the instruction encoders share: condition suffixes,
// registers, shifted registers, register lists, status register names,
// expressions, and the separators between operands. Each reads at *p and moves
// it past what it read; a fault abandons the statement with its message.
#pragma once
#include <cstdint>

#include "arm/arm_instruction.h"

namespace pkt {

// The condition suffix at p: its code shifted into bits 28-31 is ORed into
// *word and the two letters are skipped; without one, 'al' is ORed and nothing
// is skipped. Returns the next unread character.
const std::uint8_t* parse_condition(const std::uint8_t* p, std::uint32_t* word);

// A register name (a register equate defined before this use): its number.
// "Illegal register" for anything else; a number outside 0 to 15 is
// "Register number (%l) must be in range 0 to 15".
std::uint32_t parse_register(const std::uint8_t** p);
// A register name (as parse_register reads it), or else an expression
// compiled into the expression buffer: the register's number, or -1 for an
// expression, whose value is then in *value.
int parse_register_or_expression(const std::uint8_t** p, OperandValue* value);
// parse_register, the number ORed into the instruction at bit.
void parse_register_at(ArmInstruction& in, int bit);
// Registers separated by commas, each ORed in at its bit.
void parse_registers_at(ArmInstruction& in, const int* bits, int count);
// Rm with an optional shift: ",lsl #n", ",asr Rs", ",rrx" and so on.
void parse_shifted_register(ArmInstruction& in);
// The shift after a register (at a comma); returns without reading when there is none.
void parse_shift(ArmInstruction& in);
// A register list "{r0,r4-r7,lr}": one bit per register. "Error in multiple register list".
std::uint32_t parse_register_list(const std::uint8_t** p);
// cpsr or spsr with an optional field suffix: bit 0 for spsr, bit 1 for the
// control field, bit 2 for the flags field. "Bad PSR register name".
std::uint32_t parse_psr_name(const std::uint8_t** p);

inline constexpr std::uint32_t PsrSpsr = 1;
inline constexpr std::uint32_t PsrControl = 2;
inline constexpr std::uint32_t PsrFlags = 4;

// Compiles the expression at *p. "Unexpected end of line" when there is none.
OperandValue evaluate_operand(const std::uint8_t** p);
// The same, for a value that must be known now ("Expression must evaluate").
std::int32_t evaluate_operand_known(const std::uint8_t** p);

// The comma between two operands ("Expected comma after operand").
void expect_comma(const std::uint8_t** p);
// Skips c when it is next; false when it is not.
inline bool skip_char(const std::uint8_t** p, std::uint8_t c) {
  if (**p != c) return false;
  ++*p;
  return true;
}
// Reports the fault of a field computed from a known value.
[[noreturn]] void report_field_fault(const char* message, std::int32_t arg);

}  // namespace pkt
