// Random ARM instructions without labels, one routine for each class. Every
// random choice is drawn in a statement of its own, so the order of the draws,
// and with it the program, does not depend on the compiler.
#include "instruction_forms.h"

#include <algorithm>

namespace gen {
namespace {

// Each routine returns a mnemonic and an operand text built from draws on the shared random_.
// Suffixes follow the divided syntax, the condition first and then s, b, t or the block mode, as
// in addeqs. Helpers such as operand2, address_offset and register_offset supply the operand
// pieces, and other_than keeps registers apart where a form needs it. Every draw advances random_,
// so adding, dropping or moving one can change whatever is generated after it from the same seed.
constexpr const char* Conditions[] = {"eq", "ne", "cs", "cc", "mi", "pl", "vs",
                                      "vc", "hi", "ls", "ge", "lt", "gt", "le"};
constexpr const char* ThreeOperand[] = {"and", "eor", "sub", "rsb", "add", "adc", "sbc", "rsc", "orr", "bic"};
constexpr const char* TwoOperand[] = {"mov", "mvn"};
constexpr const char* Compares[] = {"tst", "teq", "cmp", "cmn"};
constexpr const char* LongMultiplies[] = {"umull", "umlal", "smull", "smlal"};
constexpr const char* BlockModes[] = {"ia", "ib", "da", "db", "fd", "ed", "fa", "ea"};
constexpr const char* HalfwordLoads[] = {"ldrh", "ldrsh", "ldrsb"};
constexpr int ConditionalPercent = 15;
constexpr int SetFlagsPercent = 20;
constexpr int AliasPercent = 10;
constexpr int FirstAlias = 9;
constexpr int Sp = 13;
constexpr int Lr = 14;
constexpr int RegisterCount = 16;
constexpr int MaxListDraws = 6;
constexpr int TransferOffsetLimit = 4095;
constexpr int HalfwordOffsetLimit = 255;
constexpr std::uint32_t SwiLimit = 0xFFFFFF;
constexpr int FlagsShift = 28;
constexpr std::uint32_t ByteLimit = 0xFF;

// Shifting a 32-bit value by 32 is undefined in C++, so a rotation by 0 returns early; n must be 0
// to 31.
std::uint32_t rotate_left(std::uint32_t v, int n) { return n == 0 ? v : (v << n) | (v >> (32 - n)); }
std::uint32_t rotate_right(std::uint32_t v, int n) { return rotate_left(v, (32 - n) % 32); }

// The right shifts start at 1, since their encodings use amount 0 for lsr #32, asr #32 and rrx.
struct ShiftKind {
  const char* name;
  int low;
  int high;          // the highest amount in operand 2
  int address_high;  // and in an address
};
constexpr ShiftKind Shifts[] = {
    {"lsl", 0, 31, 31}, {"lsr", 1, 32, 31}, {"asr", 1, 32, 31}, {"ror", 1, 31, 31}};

std::string bracket(const std::string& rn, const std::string& inside) {
  return "[" + rn + (inside.empty() ? "" : "," + inside) + "]";
}

}  // namespace

std::string register_name(int number, bool alias) {
  static const char* const aliases[] = {"sb", "sl", "fp", "ip"};
  // With alias set, 11 gives aliases[2], which is fp; 13 and above fall through, so the array is
  // not read past its end.
  if (alias && number >= FirstAlias && number < Sp) return aliases[number - FirstAlias];
  if (number == Sp) return "sp";
  if (number == Lr) return "lr";
  return "r" + std::to_string(number);
}

// Undoes each even right rotation by rotating left and looks for a result that fits a byte: 0x3FC
// rotated left by 30 is 0xFF, so it passes, while 0x101 spans nine bits and fails for each r.
bool rotated_immediate(std::uint32_t value) {
  for (int r = 0; r < 32; r += 2)
    if (rotate_left(value, r) <= ByteLimit) return true;
  return false;
}

std::string InstructionForms::condition() {
  return random_.chance(ConditionalPercent) ? random_.pick(Conditions) : "";
}

std::string InstructionForms::reg() {
  int number = reg_number();
  return register_name(number, random_.chance(AliasPercent));
}

std::string InstructionForms::immediate(std::uint32_t value) const {
  return "#" + (value <= ByteLimit ? std::to_string(value) : dialect_.hex(value));
}

// Redraws until the number differs from all three. It ends because at most three of the 13 general
// registers are barred; the default -1 bars none.
int InstructionForms::other_than(int a, int b, int c) {
  for (;;) {
    int r = reg_number();
    if (r != a && r != b && r != c) return r;
  }
}

std::string InstructionForms::shift_by_immediate(bool for_address) {
  const ShiftKind& s = random_.pick(Shifts);
  int amount = random_.between(s.low, for_address ? s.address_high : s.high);
  return std::string(s.name) + " #" + std::to_string(amount);
}

std::string InstructionForms::operand2() {
  // Out of 100: 40 immediates, 25 plain registers, 25 shifts by a constant, 7 shifts by a register
  // and 3 rrx.
  int form = random_.below(100);
  if (form < 40) {
    std::uint32_t byte = random_.below(ByteLimit + 1);
    // A byte turned by an even amount is always encodable: 0xFF with a draw of 1 rotates by 2 to
    // 0xC000003F.
    return immediate(rotate_right(byte, 2 * random_.between(0, 15)));
  }
  std::string rm = reg();
  if (form < 65) return rm;
  if (form < 90) return rm + "," + shift_by_immediate(false);
  if (form < 97) {
    std::string kind = random_.pick(Shifts).name;
    return rm + "," + kind + " " + reg();
  }
  return rm + ",rrx";
}

Instruction InstructionForms::data_processing() {
  // 0 and 1 give compares, 2 and 3 moves, the rest three-operand forms; the later tests on kind
  // rely on these bounds.
  int kind = random_.below(10);
  std::string op = kind < 2   ? random_.pick(Compares)
                   : kind < 4 ? random_.pick(TwoOperand)
                              : random_.pick(ThreeOperand);
  op += condition();
  if (kind >= 2 && random_.chance(SetFlagsPercent)) op += "s";
  std::string operands = reg();
  if (kind >= 4) operands += "," + reg();
  return {op, operands + "," + operand2()};
}

Instruction InstructionForms::multiply() {
  int kind = random_.below(6);
  std::string op = kind == 0 ? "mul" : kind == 1 ? "mla" : random_.pick(LongMultiplies);
  op += condition();
  if (random_.chance(SetFlagsPercent)) op += "s";
  int d = reg_number();
  // mul and mla need Rd and Rm distinct on older ARM cores; Rs and Rn may repeat another register.
  int m = other_than(d);
  if (kind >= 2) {  // RdLo, RdHi and Rm all differ
    int hi = other_than(d, m);
    std::string rs = reg();
    return {op, register_name(d, false) + "," + register_name(hi, false) + "," + register_name(m, false) +
                    "," + rs};
  }
  std::string operands = register_name(d, false) + "," + register_name(m, false) + "," + reg();
  if (kind == 1) operands += "," + reg();
  return {op, operands};
}

std::string InstructionForms::address_offset(int limit) {
  int magnitude = random_.between(0, limit);
  // The chance is drawn before magnitude is tested, so a zero offset uses up the same draws; zero
  // is never written as -0.
  bool minus = random_.chance(50) && magnitude != 0;
  return std::string("#") + (minus ? "-" : "") + std::to_string(magnitude);
}

std::string InstructionForms::register_offset(int base, int avoid, bool shifted) {
  bool minus = random_.chance(30);
  // Differs from the base, which write-back changes, and from the transferred register.
  std::string text = (minus ? "-" : "") + register_name(other_than(base, avoid), false);
  return shifted ? text + "," + shift_by_immediate(true) : text;
}

Instruction InstructionForms::single_transfer() {
  std::string op = random_.chance(50) ? "ldr" : "str";
  op += condition();
  if (random_.chance(30)) op += "b";
  int d = reg_number();
  // sp cannot equal d, which is at most 12, so write-back never hits the transferred register.
  int n = random_.chance(15) ? Sp : other_than(d);
  std::string rd = register_name(d, false) + ",", rn = register_name(n, false);
  bool shifted = random_.chance(50);
  switch (random_.below(9)) {
    case 0: return {op, rd + bracket(rn, "")};
    case 1: return {op, rd + bracket(rn, address_offset(TransferOffsetLimit))};
    case 2: return {op, rd + bracket(rn, address_offset(TransferOffsetLimit)) + "!"};
    case 3: {
      if (random_.chance(20)) op += "t";  // user-mode access: post-indexed only
      return {op, rd + bracket(rn, "") + "," + address_offset(TransferOffsetLimit)};
    }
    case 4: return {op, rd + bracket(rn, register_offset(n, d, shifted))};
    case 5: return {op, rd + bracket(rn, register_offset(n, d, shifted)) + "!"};
    default: return {op, rd + bracket(rn, "") + "," + register_offset(n, d, shifted)};
  }
}

Instruction InstructionForms::halfword_transfer() {
  std::string op = random_.chance(50) ? random_.pick(HalfwordLoads) : "strh";
  op.insert(3, condition());  // the condition comes before h, sh and sb
  int d = reg_number();
  int n = other_than(d);
  std::string rd = register_name(d, false) + ",", rn = register_name(n, false);
  switch (random_.below(7)) {
    case 0: return {op, rd + bracket(rn, "")};
    case 1: return {op, rd + bracket(rn, address_offset(HalfwordOffsetLimit))};
    case 2: return {op, rd + bracket(rn, address_offset(HalfwordOffsetLimit)) + "!"};
    case 3: return {op, rd + bracket(rn, "") + "," + address_offset(HalfwordOffsetLimit)};
    // Halfword transfers have no shifted register offset.
    case 4: return {op, rd + bracket(rn, register_offset(n, d, false))};
    case 5: return {op, rd + bracket(rn, register_offset(n, d, false)) + "!"};
    default: return {op, rd + bracket(rn, "") + "," + register_offset(n, d, false)};
  }
}

std::string InstructionForms::register_list(int avoid) {
  bool in[RegisterCount] = {};
  int draws = random_.between(1, MaxListDraws);
  for (int i = 0; i < draws; ++i) {
    int r = random_.chance(15) ? Lr : reg_number();
    if (r != avoid) in[r] = true;
  }
  // With avoid 3 and a single draw of 3 nothing is marked; lr then fills the list, or r0 when lr
  // is the one avoided.
  in[avoid == Lr ? 0 : Lr] |= std::find(in, in + RegisterCount, true) == in + RegisterCount;  // never empty
  std::string text;
  for (int r = 0; r < RegisterCount; ++r) {
    if (!in[r]) continue;
    // Gathers a run: registers 4, 5, 6, 9 and 14 give r4-r6,r9,lr, and a run of two is written
    // with a comma. sp and pc are never marked, so lr never joins a run.
    int last = r;
    while (last + 1 < RegisterCount && in[last + 1]) ++last;
    text += (text.empty() ? "" : ",") + register_name(r, false);
    if (last > r) text += (last == r + 1 ? "," : "-") + register_name(last, false);
    r = last;
  }
  return text;
}

Instruction InstructionForms::block_transfer() {
  std::string op = random_.chance(50) ? "ldm" : "stm";
  op += condition();
  op += random_.pick(BlockModes);
  int n = random_.chance(30) ? Sp : reg_number();
  bool write_back = random_.chance(50);
  // With write-back the base must stay out of the list, as its loaded or stored value could be
  // unpredictable; -1 bars no register.
  std::string list = register_list(write_back ? n : -1);
  return {op, register_name(n, false) + (write_back ? "!" : "") + ",{" + list + "}"};
}

Instruction InstructionForms::miscellaneous() {
  int kind = random_.below(7);
  std::string cond = condition();
  switch (kind) {
    case 0: return {"swi" + cond, dialect_.hex(random_.below(SwiLimit + 1))};
    case 1: {
      if (random_.chance(50)) cond += "b";
      int d = reg_number();
      int m = other_than(d);
      // The address register of swp must differ from both data registers.
      int n = other_than(d, m);
      return {"swp" + cond,
              register_name(d, false) + "," + register_name(m, false) + ",[" + register_name(n, false) + "]"};
    }
    case 2: {
      std::string rd = reg();
      return {"mrs" + cond, rd + (random_.chance(50) ? ",cpsr" : ",spsr")};
    }
    case 3: {
      std::uint32_t flags = random_.below(16);
      // The flags are the top four bits: 5 gives 0x50000000, which is a rotated immediate, so msr
      // can take it.
      return {"msr" + cond, "cpsr_flg," + immediate(flags << FlagsShift)};
    }
    case 4: {
      std::string psr = random_.chance(50) ? "cpsr_flg," : "spsr_all,";
      return {"msr" + cond, psr + reg()};
    }
    case 5: return {"bx" + cond, reg()};
    default: return {"nop", ""};
  }
}

}  // namespace gen
