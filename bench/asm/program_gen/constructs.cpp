// Each construct written either as a macro call or as the instructions the
// macro stands for.
#include "constructs.h"

#include "macro_names.h"

namespace gen {

// Writes each construct in one of two forms, chosen by style.macros: a call of the macro, or the
// instructions spelled out through style.dialect. The two forms must assemble to the same bytes,
// so a change here needs the same change in the macro_library() of the dialects. A register list
// must not be empty, since ',lr' or ',pc' is put straight after it.
std::string write_prologue(const Style& style, const std::string& label, const std::string& saved) {
  if (style.macros) return style.dialect.line(label, EnterMacro, saved);
  return style.dialect.line(label, "stmfd", "sp!,{" + saved + ",lr}");
}

std::string write_epilogue(const Style& style, const std::string& saved) {
  if (style.macros) return style.dialect.line("", LeaveMacro, saved);
  return style.dialect.line("", "ldmfd", "sp!,{" + saved + ",pc}");
}

std::string write_spin(const Style& style, int slot, const std::string& reg) {
  if (style.macros) return style.dialect.line("", SpinMacro, reg);
  std::string label = style.dialect.local_label(style.function, "s" + std::to_string(slot));
  // The countdown tests after subtracting, so a register that starts at zero wraps and runs
  // through all 32-bit values. Slot 1 of function 7 is labelled '@s1' or '.L7_s1', depending on
  // the dialect.
  return style.dialect.line(label, "subs", reg + "," + reg + ",#1") + style.dialect.line("", "bne", label);
}

std::string write_bump(const Style& style, const std::string& label, const std::string& rd,
                       const std::string& rn, int imm) {
  std::string amount = std::to_string(imm);
  if (style.macros) return style.dialect.line(label, BumpMacro, rd + "," + rn + "," + amount);
  return style.dialect.line(label, "ldr", rd + ",[" + rn + "]") +
         style.dialect.line("", "add", rd + "," + rd + ",#" + amount) +
         style.dialect.line("", "str", rd + ",[" + rn + "]");
}

std::string write_repeat(const Style& style, const std::string& label, int count, const Instruction& ins) {
  std::string line = style.dialect.line("", ins.op, ins.operands);
  if (style.macros) return style.dialect.repeat(label, count, line);
  std::string text = style.dialect.line(label, ins.op, ins.operands);
  // Starts at 1 because the labelled line is the first copy. A count of 0 would still leave that
  // one line, so count must be at least 1 to match the rept form.
  for (int k = 1; k < count; ++k) text += line;
  return text;
}

}  // namespace gen
