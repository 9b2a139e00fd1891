// The register form of operand 2: Rm and its optional shift by an immediate
// amount or by a register.
#include "arm/operands.h"
#include "core/diag.h"
#include "isa/arm_bits.h"

namespace pkt {

namespace {

constexpr int ShiftTypeField = 5;
constexpr int ShiftAmountField = 7;
constexpr std::int32_t ShiftAmountModulo = 32;
constexpr int ShiftNameLength = 3;

struct ShiftName {
  char text[ShiftNameLength + 1];
  std::uint32_t type;  // bits 5-6
  bool has_amount;     // rrx takes none
  std::int32_t min, max;
};

constexpr ShiftName Shifts[] = {
    {"lsl", 0, true, 0, 31}, {"asl", 0, true, 0, 31}, {"lsr", 1, true, 1, 32},
    {"asr", 2, true, 1, 32}, {"ror", 3, true, 1, 31}, {"rrx", 3, false, 0, 0},
};

bool lower(std::uint8_t c) { return c >= 'a' && c <= 'z'; }
bool upper(std::uint8_t c) { return c >= 'A' && c <= 'Z'; }
std::uint8_t folded(std::uint8_t c) { return upper(c) ? static_cast<std::uint8_t>(c - 'A' + 'a') : c; }

// The shift named at p: its first two letters in one case, the third in either.
const ShiftName* shift_named(const std::uint8_t* p) {
  const bool same_case = (lower(p[0]) && lower(p[1])) || (upper(p[0]) && upper(p[1]));
  if (!same_case) return nullptr;
  for (const ShiftName& s : Shifts) {
    bool match = true;
    for (int i = 0; i < ShiftNameLength && match; ++i) match = folded(p[i]) == s.text[i];
    if (match) return &s;
  }
  return nullptr;
}

}  // namespace

void parse_shift(ArmInstruction& in) {
  if (!skip_char(&in.p, ',')) return;
  const ShiftName* shift = shift_named(in.p);
  if (!shift) error_and_recover("Shift type not recognised");
  in.p += ShiftNameLength;
  in.word |= shift->type << ShiftTypeField;
  if (!shift->has_amount) return;
  while (*in.p == ' ') ++in.p;
  if (!skip_char(&in.p, '#')) {
    in.word |= ArmShiftByRegisterBit;
    return parse_register_at(in, ArmRs);
  }
  const std::int32_t amount = evaluate_operand_known(&in.p);
  if (amount < shift->min || amount > shift->max) error_and_recover("Illegal shift value");
  in.word |= static_cast<std::uint32_t>(amount % ShiftAmountModulo) << ShiftAmountField;
}

void parse_shifted_register(ArmInstruction& in) {
  parse_register_at(in, ArmRm);
  parse_shift(in);
}

}  // namespace pkt
