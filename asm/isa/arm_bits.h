// The bits and register fields of ARM instructions that the encoders and the
// second-pass rules set by name.
#pragma once
#include <cstdint>

namespace pkt {

inline constexpr std::uint32_t ArmImmediateBit = 1u
                                                 << 25;    // I: operand 2 (or a transfer offset) is immediate
inline constexpr std::uint32_t ArmPreIndexBit = 1u << 24;  // P
inline constexpr std::uint32_t ArmUpBit = 1u << 23;        // U: the offset is added
inline constexpr std::uint32_t ArmByteBit = 1u << 22;      // B (also ldc/stc L, halfword immediate form)
inline constexpr std::uint32_t ArmWriteBackBit = 1u << 21;       // W (also the t suffix of single transfers)
inline constexpr std::uint32_t ArmLoadBit = 1u << 20;            // L
inline constexpr std::uint32_t ArmSetFlagsBit = 1u << 20;        // S of data processing
inline constexpr std::uint32_t ArmSpsrBit = 1u << 22;            // mrs/msr: SPSR rather than CPSR
inline constexpr std::uint32_t ArmPsrControlBit = 1u << 16;      // msr: the control field is written too
inline constexpr std::uint32_t ArmUserBankBit = 1u << 22;        // S of ldm/stm (^)
inline constexpr std::uint32_t ArmSingleTransferBit = 1u << 26;  // clear for halfword transfers
inline constexpr std::uint32_t ArmShiftByRegisterBit = 1u << 4;
inline constexpr std::uint32_t ArmAddOpcode = 1u << 23;  // with I and Rn = pc: adr's ADD
inline constexpr std::uint32_t ArmSubOpcode = 1u << 22;  // adr's SUB

// Register fields: where each register operand goes.
inline constexpr int ArmRm = 0;
inline constexpr int ArmRs = 8;
inline constexpr int ArmRd = 12;
inline constexpr int ArmRn = 16;
inline constexpr std::uint32_t ArmRegisterMask = 0xF;
inline constexpr std::uint32_t ArmPc = 15;

inline constexpr std::uint32_t ArmOpcodeShift = 21;  // data-processing opcode, bits 21-24
inline constexpr std::uint32_t ArmOpcodeMask = 0xF;

}  // namespace pkt
