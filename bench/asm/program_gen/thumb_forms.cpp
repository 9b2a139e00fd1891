// Random Thumb instructions, one routine for each group of formats; every
// random choice is drawn in a statement of its own.
#include "thumb_forms.h"

namespace gen {
namespace {

// Builds random Thumb instructions as a mnemonic and an operand string: any() draws a form, and
// that form's routine draws the operation, registers and numbers. All draws come from the one
// generator held by reference, so adding, dropping or reordering a draw changes everything
// generated after it. Mnemonics with a separate flag-setting spelling go through the dialect's
// thumb_flags().
constexpr const char* Shifts[] = {"lsl", "lsr", "asr"};
constexpr const char* AddSub[] = {"add", "sub"};
constexpr const char* ByteOps[] = {"mov", "cmp", "add", "sub"};
constexpr const char* FlagAlu[] = {"and", "eor", "adc", "sbc", "ror", "orr", "bic", "mvn"};
constexpr const char* TestAlu[] = {"tst", "cmn", "cmp"};
constexpr const char* HighRegisters[] = {"r8", "r9", "r10", "r11"};
constexpr int LastLow = 7;
constexpr int MaxShift = 31;
constexpr int MaxSmallImmediate = 7;
constexpr int MaxByte = 255;
constexpr int WordOffsets = 31;      // word offsets 0 to 124, in fours
constexpr int ByteOffsets = 31;      // byte offsets 0 to 31
constexpr int HalfwordOffsets = 31;  // halfword offsets 0 to 62, in twos
constexpr int SpWords = 255;

std::string number(int n) { return "#" + std::to_string(n); }

}  // namespace

std::string ThumbForms::low() { return "r" + std::to_string(random_.between(0, LastLow)); }

Instruction ThumbForms::shift() {
  std::string op = random_.pick(Shifts);
  std::string rd = low();
  std::string rs = low();
  // The amount starts at 1 because zero is special in Thumb: lsl #0 is a register move, and a zero
  // field in lsr or asr means 32.
  return {dialect_.thumb_flags(op), rd + "," + rs + "," + number(random_.between(1, MaxShift))};
}

Instruction ThumbForms::three_registers() {
  std::string op = random_.pick(AddSub);
  std::string rd = low();
  std::string rs = low();
  // One draw is left inside the concatenation; two calls of low() there could run in either order.
  return {dialect_.thumb_flags(op), rd + "," + rs + "," + low()};
}

// Rs differs from Rd: with the same register both encodings are correct, and
// the assemblers pick different ones.
Instruction ThumbForms::small_immediate() {
  std::string op = random_.pick(AddSub);
  int d = random_.between(0, LastLow);
  // Starting equal to d makes the loop draw at least once; d = 3 followed by draws 3 and 5 gives s
  // = 5.
  int s = d;
  while (s == d) s = random_.between(0, LastLow);
  std::string rd = "r" + std::to_string(d);
  std::string rs = "r" + std::to_string(s);
  return {dialect_.thumb_flags(op), rd + "," + rs + "," + number(random_.between(0, MaxSmallImmediate))};
}

Instruction ThumbForms::byte_immediate() {
  std::string op = random_.pick(ByteOps);
  std::string rd = low();
  // cmp sets the flags by nature and has no 's' spelling, so it bypasses thumb_flags().
  std::string spelt = op == "cmp" ? op : dialect_.thumb_flags(op);
  return {spelt, rd + "," + number(random_.between(0, MaxByte))};
}

Instruction ThumbForms::alu() {
  bool test = random_.chance(25);
  std::string op = test ? random_.pick(TestAlu) : dialect_.thumb_flags(random_.pick(FlagAlu));
  std::string rd = low();
  return {op, rd + "," + low()};
}

Instruction ThumbForms::high_move() {
  std::string rd = random_.pick(HighRegisters);
  // A mov to a high register leaves the flags alone, so it stays plain in both dialects.
  return {"mov", rd + "," + low()};
}

Instruction ThumbForms::transfer() {
  int kind = random_.below(5);
  std::string op = random_.chance(50) ? "ldr" : "str";
  std::string rd = low();
  std::string rb = low();
  switch (kind) {
    case 0: return {op, rd + ",[" + rb + "," + number(4 * random_.between(0, WordOffsets)) + "]"};
    case 1: return {op + "b", rd + ",[" + rb + "," + number(random_.between(0, ByteOffsets)) + "]"};
    case 2: return {op + "h", rd + ",[" + rb + "," + number(2 * random_.between(0, HalfwordOffsets)) + "]"};
    // The base drawn above goes unused here; the largest offset is 4 * 255 = 1020.
    case 3: return {op, rd + ",[sp," + number(4 * random_.between(0, SpWords)) + "]"};
    default: return {op, rd + ",[" + rb + "," + low() + "]"};
  }
}

Instruction ThumbForms::any() {
  // Values 6 and 7 also reach the default, so transfers come up twice as often as each other form.
  switch (random_.below(8)) {
    case 0: return shift();
    case 1: return three_registers();
    case 2: return small_immediate();
    case 3: return byte_immediate();
    case 4: return alu();
    case 5: return high_move();
    default: return transfer();
  }
}

}  // namespace gen
