// The macros of the generated programs' macro variant. Each stands for a fixed
// run of instructions, which the plain variant writes out in full:
//   enter REGS      stmfd sp!,{REGS,lr}
//   leave REGS      ldmfd sp!,{REGS,pc}
//   spin REG        a countdown loop: a local label on subs REG,REG,#1, then bne to it
//   bump RD,RN,IMM  ldr RD,[RN] / add RD,RD,#IMM / str RD,[RN]
#pragma once

namespace gen {

constexpr const char* EnterMacro = "enter";
constexpr const char* LeaveMacro = "leave";
constexpr const char* SpinMacro = "spin";
constexpr const char* BumpMacro = "bump";

}  // namespace gen
