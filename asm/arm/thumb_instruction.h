// The Thumb instruction being assembled: its halfword as the fields are ORed
// in, its operands as the classifier read them, and the patch an operand not
// known yet leaves for the second pass. It lives for one statement.
#pragma once
#include <cstddef>
#include <cstdint>

#include "arm/arm_instruction.h"
#include "isa/thumb_fields.h"

namespace pkt {

inline constexpr int MaxThumbOperands = 3;

inline constexpr std::uint8_t ThumbSp = 13;
inline constexpr std::uint8_t ThumbPc = 15;
inline constexpr std::uint8_t LowRegisterMask = 7;
// Register fields: Rd in bits 0-2 and the second register (Rs, Rb) in bits
// 3-5 in most formats; Rd in bits 8-10 in those with an 8-bit immediate.
inline constexpr int ThumbRsField = 3;
inline constexpr int ThumbRd8Field = 8;

// What one operand is, by how it is written.
enum class OperandClass : std::uint8_t {
  LowRegister,      // r0-r7
  HighRegister,     // r8-r15
  Immediate,        // #expr
  RegisterOffset,   // [Rb,Ro], both low
  ImmediateOffset,  // [Rb,#expr] or [Rb], Rb low
  SpOffset,         // [sp,#expr] or [sp]
  PcOffset,         // [pc,#expr] or [pc]
  Other,            // any other expression (a label)
  Literal,          // =expr (ldr only)
};

struct ThumbOperand {
  OperandClass kind;
  std::uint8_t reg;                  // the register, or the base register of a bracketed form
  std::uint8_t offset;               // the offset register of [Rb,Ro]
  OperandValue value;                // the expression's value, when it is known
  std::size_t expr_start, expr_end;  // the compiled expression in the expression buffer
};

struct ThumbInstruction {
  std::uint16_t half;
  const std::uint8_t* p;  // next unread character of the operand field
  PendingPatch patch;
  int count;  // operands read by classify_operands
  ThumbOperand ops[MaxThumbOperands];
};

// Reads and classifies up to three operands separated by commas, to the end
// of the line; a fourth, or any other separator, is "Illegal addressing mode".
void classify_operands(ThumbInstruction& in);
// "Illegal addressing mode" unless min to max operands were read.
void require_operands(const ThumbInstruction& in, int min, int max);
[[noreturn]] void illegal_addressing_mode();

bool is_register(const ThumbOperand& op);
// The number of a low register operand: a high one is "Illegal use of high
// register", anything else "Illegal addressing mode".
std::uint16_t low_register(const ThumbOperand& op);
// A register name that must be low ("Illegal use of high register").
std::uint16_t parse_low_register(const std::uint8_t** p);
// Whether the operand is this very register (sp and pc are high registers).
bool is_register_number(const ThumbOperand& op, std::uint8_t number);

// A known value goes into the halfword through its field rule (whose fault
// abandons the statement); an unknown one becomes the pending patch of type.
void place_thumb_field(ThumbInstruction& in, const ThumbOperand& op, PatchType type,
                       ThumbField (*rule)(std::int32_t));
// The value, which must be known now ("Expression must evaluate").
std::int32_t known_value(const ThumbOperand& op);
// The known value divided by scale, when it is a multiple of scale with a
// quotient of at most max; otherwise "Illegal value (%l)".
std::uint16_t known_scaled(const ThumbOperand& op, std::uint32_t scale, std::uint32_t max);
// The operand (the last one compiled) made a distance from the program
// counter by offset (thumb_pc_offset or thumb_word_pc_offset).
ThumbOperand pc_relative(const ThumbOperand& op, OperandValue (*offset)());
// Queues the pending patch (if any) and stores the halfword.
void finish_thumb_instruction(const ThumbInstruction& in);

}  // namespace pkt
