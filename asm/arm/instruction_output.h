// Storing instructions: alignment of the location counter, the ARM word and the
// Thumb halfword, the patch an unknown operand left, and the PC-relative form
// of an operand expression.
#pragma once
#include <cstdint>

#include "arm/arm_instruction.h"

namespace pkt {

inline constexpr std::uint32_t ArmInstructionSize = 4;
inline constexpr std::uint32_t ThumbInstructionSize = 2;

// Pads the location counter to a multiple of size with zero bytes; a label of
// this statement moves with it.
void align_instruction(std::uint32_t size);
// Stores the word (or halfword) little-endian at the output position; the
// location counter advances with it.
void emit_arm_word(std::uint32_t word);
void emit_thumb_halfword(std::uint16_t half);
// Queues the pending patch (if any) for the field at the output position.
void queue_pending_patch(const PendingPatch& patch);
// The end of an ARM statement: nothing may follow the last operand; the
// pending patch is queued and the word stored.
void finish_arm_instruction(const ArmInstruction& in);

// Make the last compiled expression a distance in bytes from the program
// counter as the instruction sees it: location + 8 for ARM, location + 4 for
// Thumb, (location + 4) rounded down to a word for Thumb word loads. Returns
// the distance, known or not.
OperandValue arm_pc_offset();
OperandValue thumb_pc_offset();
OperandValue thumb_word_pc_offset();
// Divides the last compiled expression by 4 (rounding toward zero, folded when
// it is known): a distance in bytes becomes one in words.
void divide_by_word();

}  // namespace pkt
