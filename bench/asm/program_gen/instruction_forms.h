// Random ARM instructions of every class that needs no label: data processing
// with each operand-2 form, multiplies, single, halfword and block transfers,
// and the rest (swi, swp, mrs, msr, bx, nop). Register choices avoid the
// combinations the processor leaves unpredictable, which GNU as refuses.
#pragma once
#include <string>

#include "dialect.h"
#include "random.h"

namespace gen {

struct Instruction {
  std::string op;
  std::string operands;
};

class InstructionForms {
 public:
  InstructionForms(Random& random, const Dialect& dialect) : random_(random), dialect_(dialect) {}

  Instruction data_processing();
  Instruction multiply();
  Instruction single_transfer();
  Instruction halfword_transfer();
  Instruction block_transfer();
  Instruction miscellaneous();

  // Pieces the program writer shares.
  std::string condition();
  std::string reg();
  std::string immediate(std::uint32_t value) const;
  std::string register_list(int avoid);

 private:
  int reg_number() { return random_.between(0, LastGeneral); }
  int other_than(int a, int b = -1, int c = -1);
  std::string operand2();
  std::string shift_by_immediate(bool for_address);
  std::string address_offset(int limit);
  std::string register_offset(int base, int avoid, bool shifted);

  static constexpr int LastGeneral = 12;  // r0-r12: never sp, lr or pc as a destination
  Random& random_;
  const Dialect& dialect_;
};

// The register's name; r9 to r12 are sometimes written by their other names.
std::string register_name(int number, bool alias);

// True when value is an 8-bit number rotated right by an even amount.
bool rotated_immediate(std::uint32_t value);

}  // namespace gen
