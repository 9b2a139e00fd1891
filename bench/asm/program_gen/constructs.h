// The runs of instructions that the macro variant writes through macros (and
// a rept loop) and the plain variant writes out in full; both give the same
// bytes. Each returns the text of its lines.
#pragma once
#include <string>

#include "dialect.h"
#include "instruction_forms.h"

namespace gen {

struct Style {
  const Dialect& dialect;
  bool macros;
  int function;  // the function being written, for local label names
};

// Prologue and epilogue saving the registers listed (lr comes back as pc).
std::string write_prologue(const Style& style, const std::string& label, const std::string& saved);
std::string write_epilogue(const Style& style, const std::string& saved);
// A countdown of reg to zero; slot (unique in the function) names its label.
std::string write_spin(const Style& style, int slot, const std::string& reg);
// Adds imm to the word at [rn] through rd.
std::string write_bump(const Style& style, const std::string& label, const std::string& rd,
                       const std::string& rn, int imm);
// The instruction count times.
std::string write_repeat(const Style& style, const std::string& label, int count, const Instruction& ins);

constexpr int SpinSlots = 2;
constexpr int BumpSlots = 3;

}  // namespace gen
