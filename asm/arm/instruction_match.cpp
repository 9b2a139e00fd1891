// The ARM recognition tree: for each first letter, the mnemonics compared
// character by character, then their suffixes in fixed order (condition first),
// then the blank before the operands. Each leaf starts its encoder with the
// base word. No table is searched and nothing is allocated.
#include "arm/instruction_match.h"

#include "arm/arm_encoders.h"
#include "arm/instruction_output.h"
#include "arm/operands.h"
#include "arm/thumb_encoders.h"
#include "core/core_state.h"
#include "core/diag.h"
#include "isa/arm_bits.h"

namespace pkt {

namespace {

using Text = const std::uint8_t*;

// Base words (condition field zero).
enum : std::uint32_t {
  And = 0x00000000,
  Eor = 0x00200000,
  Sub = 0x00400000,
  Rsb = 0x00600000,
  Add = 0x00800000,
  Adc = 0x00A00000,
  Sbc = 0x00C00000,
  Rsc = 0x00E00000,
  Tst = 0x01100000,  // the comparisons always set the flags
  Teq = 0x01300000,
  Cmp = 0x01500000,
  Cmn = 0x01700000,
  Orr = 0x01800000,
  Mov = 0x01A00000,
  Bic = 0x01C00000,
  Mvn = 0x01E00000,
  Mul = 0x00000090,
  Mla = 0x00200090,
  Umull = 0x00800090,
  Umlal = 0x00A00090,
  Smull = 0x00C00090,
  Smlal = 0x00E00090,
  Ldr = 0x04100000,
  Str = 0x04000000,
  Ldm = 0x08100000,
  Stm = 0x08000000,
  B = 0x0A000000,
  Bl = 0x0B000000,
  Bx = 0x012FFF10,
  Swi = 0x0F000000,
  Swp = 0x01000090,
  Mrs = 0x010F0000,
  Msr = 0x0128F000,
  Cdp = 0x0E000000,
  Mrc = 0x0E100010,
  Mcr = 0x0E000010,
  Ldc = 0x0C100000,
  Stc = 0x0C000000,
  Adr = 0x020F0000,
  Nop = 0xE1A00000,
};

// The halfword and signed transfers: the ldr or str word without bit 26, plus these.
constexpr std::uint32_t HalfwordForm = 0xB0;
constexpr std::uint32_t SignedHalfwordForm = 0xF0;
constexpr std::uint32_t SignedByteForm = 0xD0;

// ldm and stm modes: P and U for a load and for a store.
struct BlockMode {
  char name[3];
  std::uint32_t load, store;
};
constexpr std::uint32_t PU = ArmPreIndexBit | ArmUpBit;
constexpr std::uint32_t P = ArmPreIndexBit;
constexpr std::uint32_t U = ArmUpBit;
constexpr BlockMode BlockModes[] = {
    {"ia", U, U}, {"ib", PU, PU}, {"da", 0, 0},  {"db", P, P},
    {"fd", U, P}, {"ed", PU, 0},  {"fa", 0, PU}, {"ea", P, U},
};

// The row of the mode spelled at p, by a fixed test of its two letters; -1 when none.
int block_mode_row(Text p) {
  switch (p[0]) {
    case 'i': return p[1] == 'a' ? 0 : p[1] == 'b' ? 1 : -1;
    case 'd': return p[1] == 'a' ? 2 : p[1] == 'b' ? 3 : -1;
    case 'f': return p[1] == 'd' ? 4 : p[1] == 'a' ? 6 : -1;
    case 'e': return p[1] == 'd' ? 5 : p[1] == 'a' ? 7 : -1;
    default: return -1;
  }
}

bool is3(Text p, char a, char b, char c) { return p[0] == a && p[1] == b && p[2] == c; }

// The mnemonic and its suffixes end at p: a blank starts the operands and the
// encoder runs; the end of the line is a missing operand; anything else makes
// a longer name, which is not this instruction.
bool run(Text p, std::uint32_t word, ArmEncoder encode) {
  if (*p == 0) err_end_of_line();
  if (*p != ' ') return false;
  align_instruction(ArmInstructionSize);
  ArmInstruction in{word, p + 1, {}};
  encode(in);
  return true;
}

// cc
bool conditional(Text p, std::uint32_t base, ArmEncoder encode) {
  std::uint32_t word = base;
  p = parse_condition(p, &word);
  return run(p, word, encode);
}

// cc, then an optional letter that sets a bit.
bool with_letter(Text p, std::uint32_t base, std::uint8_t letter, std::uint32_t bit, ArmEncoder encode) {
  std::uint32_t word = base;
  p = parse_condition(p, &word);
  if (*p == letter) {
    word |= bit;
    ++p;
  }
  return run(p, word, encode);
}

// cc, [s]
bool with_s(Text p, std::uint32_t base, ArmEncoder encode) {
  return with_letter(p, base, 's', ArmSetFlagsBit, encode);
}

bool data_processing(Text p, std::uint32_t base) { return with_s(p, base, encode_data_processing); }
bool compare(Text p, std::uint32_t base) { return conditional(p, base, encode_data_processing); }

// cc, then h, or (ldr only) sh or sb, or else [b] then [t].
bool single_transfer(Text p, std::uint32_t base) {
  std::uint32_t word = base;
  p = parse_condition(p, &word);
  const std::uint32_t halfword = word & ~ArmSingleTransferBit;
  if (p[0] == 'h') {
    word = halfword | HalfwordForm;
    ++p;
  } else if ((base & ArmLoadBit) && p[0] == 's' && (p[1] == 'h' || p[1] == 'b')) {
    word = halfword | (p[1] == 'h' ? SignedHalfwordForm : SignedByteForm);
    p += 2;
  } else {
    if (p[0] == 'b') {
      word |= ArmByteBit;
      ++p;
    }
    if (p[0] == 't') {
      word |= ArmWriteBackBit;  // t: a user-mode transfer, post-indexed only
      ++p;
    }
  }
  return run(p, word, encode_single_transfer);
}

// cc, then the mode (required).
bool block_transfer(Text p, std::uint32_t base) {
  std::uint32_t word = base;
  p = parse_condition(p, &word);
  const int row = block_mode_row(p);
  if (row < 0) return false;
  const BlockMode& mode = BlockModes[row];
  return run(p + 2, word | ((base & ArmLoadBit) ? mode.load : mode.store), encode_block_transfer);
}

// After 'b': bic and bx first; then bl, unless the letters after 'b' are the
// conditions lt, ls, lo or le (but bleq is bl with eq).
bool letter_b(Text op) {
  if (op[1] == 'i' && op[2] == 'c') return data_processing(op + 3, Bic);
  if (op[1] == 'x') return conditional(op + 2, Bx, encode_branch_exchange);
  if (op[1] != 'l') return conditional(op + 1, B, encode_branch);
  const std::uint8_t third = op[2];
  if (third == 't' || third == 's' || third == 'o' || (third == 'e' && op[3] != 'q'))
    return conditional(op + 1, B, encode_branch);
  return conditional(op + 2, Bl, encode_branch);
}

bool letter_a(Text op) {
  if (op[1] == 'd') {
    if (op[2] == 'c') return data_processing(op + 3, Adc);
    if (op[2] == 'd') return data_processing(op + 3, Add);
    if (op[2] == 'r') {
      std::uint32_t word = Adr;
      Text p = parse_condition(op + 3, &word);
      if (*p == 'l') return run(p + 1, word, encode_adrl);
      return run(p, word, encode_adr);
    }
    return false;
  }
  if (is3(op, 'a', 'n', 'd')) return data_processing(op + 3, And);
  return false;
}

bool letter_c(Text op) {
  if (is3(op, 'c', 'd', 'p')) return conditional(op + 3, Cdp, encode_coprocessor_operation);
  if (op[1] != 'm') return false;
  if (op[2] == 'p') return compare(op + 3, Cmp);
  if (op[2] == 'n') return compare(op + 3, Cmn);
  return false;
}

bool letter_l(Text op) {
  if (op[1] != 'd') return false;
  if (op[2] == 'r') return single_transfer(op + 3, Ldr);
  if (op[2] == 'm') return block_transfer(op + 3, Ldm);
  if (op[2] == 'c') return with_letter(op + 3, Ldc, 'l', ArmByteBit, encode_coprocessor_transfer);
  return false;
}

bool letter_m(Text op) {
  switch (op[1]) {
    case 'o': return op[2] == 'v' && data_processing(op + 3, Mov);
    case 'v': return op[2] == 'n' && data_processing(op + 3, Mvn);
    case 'u': return op[2] == 'l' && with_s(op + 3, Mul, encode_multiply);
    case 'l': return op[2] == 'a' && with_s(op + 3, Mla, encode_multiply);
    case 'c': return op[2] == 'r' && conditional(op + 3, Mcr, encode_coprocessor_register);
    case 'r':
      if (op[2] == 'c') return conditional(op + 3, Mrc, encode_coprocessor_register);
      if (op[2] == 's') return conditional(op + 3, Mrs, encode_mrs);
      return false;
    case 's': return op[2] == 'r' && conditional(op + 3, Msr, encode_msr);
    default: return false;
  }
}

// nop takes no operands: a blank or the end of the line must follow.
bool letter_n(Text op) {
  if (!is3(op, 'n', 'o', 'p') || (op[3] != ' ' && op[3] != 0)) return false;
  emit_arm_word(Nop);
  return true;
}

bool letter_r(Text op) {
  if (op[1] != 's') return false;
  if (op[2] == 'b') return data_processing(op + 3, Rsb);
  if (op[2] == 'c') return data_processing(op + 3, Rsc);
  return false;
}

// smull and smlal, umull and umlal, after their first letter.
bool long_multiply(Text op, std::uint32_t mull, std::uint32_t mlal) {
  if (op[1] != 'm') return false;
  if (is3(op + 2, 'u', 'l', 'l')) return with_s(op + 5, mull, encode_long_multiply);
  if (is3(op + 2, 'l', 'a', 'l')) return with_s(op + 5, mlal, encode_long_multiply);
  return false;
}

bool letter_s(Text op) {
  switch (op[1]) {
    case 'b': return op[2] == 'c' && data_processing(op + 3, Sbc);
    case 'u': return op[2] == 'b' && data_processing(op + 3, Sub);
    case 'm': return long_multiply(op, Smull, Smlal);
    case 't':
      if (op[2] == 'r') return single_transfer(op + 3, Str);
      if (op[2] == 'm') return block_transfer(op + 3, Stm);
      if (op[2] == 'c') return with_letter(op + 3, Stc, 'l', ArmByteBit, encode_coprocessor_transfer);
      return false;
    case 'w':
      if (op[2] == 'i') return conditional(op + 3, Swi, encode_software_interrupt);
      if (op[2] == 'p') return with_letter(op + 3, Swp, 'b', ArmByteBit, encode_swap);
      return false;
    default: return false;
  }
}

bool letter_t(Text op) {
  if (is3(op, 't', 'e', 'q')) return compare(op + 3, Teq);
  if (is3(op, 't', 's', 't')) return compare(op + 3, Tst);
  return false;
}

bool match_arm(Text op) {
  switch (op[0]) {
    case 'a': return letter_a(op);
    case 'b': return letter_b(op);
    case 'c': return letter_c(op);
    case 'e': return is3(op, 'e', 'o', 'r') && data_processing(op + 3, Eor);
    case 'l': return letter_l(op);
    case 'm': return letter_m(op);
    case 'n': return letter_n(op);
    case 'o': return is3(op, 'o', 'r', 'r') && data_processing(op + 3, Orr);
    case 'r': return letter_r(op);
    case 's': return letter_s(op);
    case 't': return letter_t(op);
    case 'u': return long_multiply(op, Umull, Umlal);
    default: return false;
  }
}

}  // namespace

bool match_instruction(const std::uint8_t* opcode) {
  if (core_state().opts.mode == InstructionMode::Thumb) return match_thumb(opcode);
  return match_arm(opcode);
}

}  // namespace pkt
