// The ARM encoders, one per instruction class. Each is entered from the
// recognition tree with the base word, the condition and the suffixes in the
// instruction and the read position at the operand field; the location is
// already word aligned. Each reads its operands and stores the instruction, or
// abandons the statement.
#pragma once
#include "arm/arm_instruction.h"

namespace pkt {

using ArmEncoder = void (*)(ArmInstruction& in);

void encode_data_processing(ArmInstruction& in);  // the form follows from the opcode
void encode_multiply(ArmInstruction& in);         // mul, mla
void encode_long_multiply(ArmInstruction& in);
void encode_single_transfer(ArmInstruction& in);  // ldr/str, also the halfword and signed forms
void encode_block_transfer(ArmInstruction& in);
void encode_branch(ArmInstruction& in);
void encode_branch_exchange(ArmInstruction& in);
void encode_software_interrupt(ArmInstruction& in);
void encode_swap(ArmInstruction& in);
void encode_mrs(ArmInstruction& in);
void encode_msr(ArmInstruction& in);
void encode_coprocessor_operation(ArmInstruction& in);  // cdp
void encode_coprocessor_register(ArmInstruction& in);   // mrc, mcr
void encode_coprocessor_transfer(ArmInstruction& in);   // ldc, stc
void encode_adr(ArmInstruction& in);
void encode_adrl(ArmInstruction& in);
// ldr Rd,=expr, with the instruction read up to the '='.
void encode_literal_load(ArmInstruction& in);

// Operand 2 after its '#': a rotated immediate, or its patch.
void parse_immediate_operand2(ArmInstruction& in);

}  // namespace pkt
