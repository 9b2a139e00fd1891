// The messages of ARM operand values that both the source pass and the
// second-pass rules report.
#pragma once

namespace pkt {

inline constexpr const char* MsgNotRepresentable = "Operand value %l cannot be represented";
inline constexpr const char* MsgOffsetRange4095 = "Operand value (%l) must be in range 0 to 4095";
inline constexpr const char* MsgOffsetRange255 = "Operand value (%l) must be in range 0 to 255";
inline constexpr const char* MsgIllegalValue = "Illegal value (%l)";

}  // namespace pkt
