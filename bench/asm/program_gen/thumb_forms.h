// Random Thumb instructions without labels: shifts, three-register and
// immediate adds and subtracts, the ALU operations on two low registers, moves
// to high registers and loads and stores with immediate or register offsets.
// Every form is spelt alike in both assemblers' syntaxes but for the 's' of
// flag-setting mnemonics in unified syntax.
#pragma once
#include "instruction_forms.h"

namespace gen {

class ThumbForms {
 public:
  ThumbForms(Random& random, const Dialect& dialect) : random_(random), dialect_(dialect) {}

  Instruction any();
  std::string low();

 private:
  Instruction shift();
  Instruction three_registers();
  Instruction small_immediate();
  Instruction byte_immediate();
  Instruction alu();
  Instruction high_move();
  Instruction transfer();

  Random& random_;
  const Dialect& dialect_;
};

}  // namespace gen
