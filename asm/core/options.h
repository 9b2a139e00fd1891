// The assembler options (letters an, c, d, e, l, s, v, w, ws, x) that /o and the
// opt directive set, with the case-folding table and local-label character in
// force, and the instruction set, which pusho and popo save with them.
#pragma once
#include <cstdint>

namespace pkt {

// The instruction set statements are assembled for; code16 and code32 switch it.
enum class InstructionMode : std::uint8_t { Arm, Thumb };

struct AsmOptions {
  bool an = false;                     // alternate number format
  bool c = false;                      // case sensitivity (c+ keeps names as written)
  bool d = false;                      // descope local labels on equ, set and the like
  bool e = true;                       // echo the source line after an error
  bool s = false;                      // equated symbols are treated as labels
  bool v = false;                      // local labels go to the symbol file
  bool w = true;                       // print warnings
  bool ws = true;                      // white space allowed in operands
  bool x = false;                      // external references are in the section they are declared in
  const std::uint8_t* fold = nullptr;  // FoldTable in force (identity under c+)
  std::uint8_t local_char = '@';       // local-label character
  InstructionMode mode = InstructionMode::Arm;
};

}  // namespace pkt
