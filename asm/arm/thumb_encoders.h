// The Thumb encoders, one per instruction class. Each is entered from the
// Thumb recognition chains with the base word (or the row of its own table)
// in the halfword and the read position at the operand field; the location is
// already halfword aligned. Each reads its operands and stores the
// instruction, or abandons the statement.
#pragma once
#include <cstdint>

#include "arm/thumb_instruction.h"

namespace pkt {

using ThumbEncoder = void (*)(ThumbInstruction& in);

// Rows of the add/sub/cmp/mov alternative table.
enum ArithmeticRow : std::uint16_t { AddRow, SubRow, CmpRow, MovRow };
// Rows of the shift table.
enum ShiftRow : std::uint16_t { LslRow, LsrRow, AsrRow };
// Rows of the load and store base-word table.
enum TransferRow : std::uint16_t { LdrRow, StrRow, LdrbRow, StrbRow, LdrhRow, StrhRow, LdsbRow, LdshRow };

void encode_thumb_alu(ThumbInstruction& in);         // format 4 operations on two low registers
void encode_thumb_arithmetic(ThumbInstruction& in);  // add, sub, cmp, mov (by ArithmeticRow)
void encode_thumb_shift(ThumbInstruction& in);       // lsl, lsr, asr (by ShiftRow)
void encode_thumb_transfer(ThumbInstruction& in);    // loads and stores (by TransferRow)
void encode_thumb_multiple(ThumbInstruction& in);    // ldmia, stmia
void encode_thumb_stack(ThumbInstruction& in);       // push, pop
void encode_thumb_conditional_branch(ThumbInstruction& in);
void encode_thumb_branch(ThumbInstruction& in);
void encode_thumb_branch_link(ThumbInstruction& in);
void encode_thumb_branch_exchange(ThumbInstruction& in);
void encode_thumb_software_interrupt(ThumbInstruction& in);
void encode_thumb_adr(ThumbInstruction& in);
// ldr Rd,=expr: Rd in the halfword's bits 8-10, the literal the last operand read.
void encode_thumb_literal_load(ThumbInstruction& in, const ThumbOperand& literal);

// Assembles the statement when the opcode field at op is a Thumb instruction;
// false when it is not.
bool match_thumb(const std::uint8_t* op);

}  // namespace pkt
