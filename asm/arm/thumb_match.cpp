// The Thumb recognition chains: for each first letter, the mnemonics of that
// letter compared in turn (Thumb mnemonics take no suffixes; the conditional
// branches are spelled one mnemonic each), then the blank before the operands.
// Each leaf starts its encoder with its base word or the row of its table.
#include <span>

#include "arm/instruction_output.h"
#include "arm/thumb_encoders.h"
#include "core/diag.h"
#include "isa/conditions.h"

namespace pkt {

namespace {

using Text = const std::uint8_t*;

constexpr std::uint16_t ConditionalBranch = 0xD000;
constexpr int ConditionField = 8;
constexpr std::uint16_t Nop = 0x46C0;  // mov r8,r8

struct ThumbMnemonic {
  const char* name;
  ThumbEncoder encode;
  std::uint16_t arg;  // the base word, or the row of the encoder's table
};

constexpr ThumbMnemonic LetterA[] = {
    {"adc", encode_thumb_alu, 0x4140}, {"add", encode_thumb_arithmetic, AddRow},
    {"and", encode_thumb_alu, 0x4000}, {"asr", encode_thumb_shift, AsrRow},
    {"adr", encode_thumb_adr, 0xA000},
};
constexpr ThumbMnemonic LetterB[] = {
    {"bic", encode_thumb_alu, 0x4380},
    {"bl", encode_thumb_branch_link, 0xF000},
    {"bx", encode_thumb_branch_exchange, 0x4700},
    {"b", encode_thumb_branch, 0xE000},
};
constexpr ThumbMnemonic LetterC[] = {
    {"cmn", encode_thumb_alu, 0x42C0},
    {"cmp", encode_thumb_arithmetic, CmpRow},
};
constexpr ThumbMnemonic LetterE[] = {{"eor", encode_thumb_alu, 0x4040}};
constexpr ThumbMnemonic LetterL[] = {
    {"ldmia", encode_thumb_multiple, 0xC800}, {"ldr", encode_thumb_transfer, LdrRow},
    {"ldrb", encode_thumb_transfer, LdrbRow}, {"ldrh", encode_thumb_transfer, LdrhRow},
    {"ldsb", encode_thumb_transfer, LdsbRow}, {"ldsh", encode_thumb_transfer, LdshRow},
    {"lsl", encode_thumb_shift, LslRow},      {"lsr", encode_thumb_shift, LsrRow},
};
constexpr ThumbMnemonic LetterM[] = {
    {"mov", encode_thumb_arithmetic, MovRow},
    {"mul", encode_thumb_alu, 0x4340},
    {"mvn", encode_thumb_alu, 0x43C0},
};
constexpr ThumbMnemonic LetterN[] = {{"neg", encode_thumb_alu, 0x4240}};
constexpr ThumbMnemonic LetterO[] = {{"orr", encode_thumb_alu, 0x4300}};
constexpr ThumbMnemonic LetterP[] = {
    {"pop", encode_thumb_stack, 0xBC00},
    {"push", encode_thumb_stack, 0xB400},
};
constexpr ThumbMnemonic LetterR[] = {{"ror", encode_thumb_alu, 0x41C0}};
constexpr ThumbMnemonic LetterS[] = {
    {"sbc", encode_thumb_alu, 0x4180},        {"stmia", encode_thumb_multiple, 0xC000},
    {"str", encode_thumb_transfer, StrRow},   {"strb", encode_thumb_transfer, StrbRow},
    {"strh", encode_thumb_transfer, StrhRow}, {"swi", encode_thumb_software_interrupt, 0xDF00},
    {"sub", encode_thumb_arithmetic, SubRow},
};
constexpr ThumbMnemonic LetterT[] = {{"tst", encode_thumb_alu, 0x4200}};

std::span<const ThumbMnemonic> chain(std::uint8_t letter) {
  switch (letter) {
    case 'a': return LetterA;
    case 'b': return LetterB;
    case 'c': return LetterC;
    case 'e': return LetterE;
    case 'l': return LetterL;
    case 'm': return LetterM;
    case 'n': return LetterN;
    case 'o': return LetterO;
    case 'p': return LetterP;
    case 'r': return LetterR;
    case 's': return LetterS;
    case 't': return LetterT;
    default: return {};
  }
}

// The text after the mnemonic's letters when op starts with them.
Text after_name(Text op, const char* name) {
  for (; *name; ++name, ++op)
    if (*op != static_cast<std::uint8_t>(*name)) return nullptr;
  return op;
}

// The mnemonic ends at p: a blank starts the operands and the encoder runs;
// the end of the line is a missing operand; anything else makes a longer
// name, which is not this instruction.
bool run(Text p, std::uint16_t half, ThumbEncoder encode) {
  if (*p == 0) err_end_of_line();
  if (*p != ' ') return false;
  align_instruction(ThumbInstructionSize);
  ThumbInstruction in{};
  in.half = half;
  in.p = p + 1;
  encode(in);
  return true;
}

// beq to ble: b and a condition of the table, spelled as there.
bool conditional_branch(Text op) {
  if (op[1] == 0) return false;  // the second letter is read only after a first one
  const int code = branch_condition_code(op[1], op[2]);
  if (code < 0 || (op[3] != ' ' && op[3] != 0)) return false;
  const auto half = static_cast<std::uint16_t>(ConditionalBranch | code << ConditionField);
  return run(op + 3, half, encode_thumb_conditional_branch);
}

// nop takes no operands: a blank or the end of the line must follow.
bool nop(Text op) {
  const Text p = after_name(op, "nop");
  if (!p || (*p != ' ' && *p != 0)) return false;
  emit_thumb_halfword(Nop);
  return true;
}

}  // namespace

bool match_thumb(const std::uint8_t* op) {
  if (op[0] == 'b' && conditional_branch(op)) return true;
  if (op[0] == 'n' && nop(op)) return true;
  for (const ThumbMnemonic& m : chain(op[0])) {
    const Text p = after_name(op, m.name);
    if (p && (*p == ' ' || *p == 0)) return run(p, m.arg, m.encode);
  }
  return false;
}

}  // namespace pkt
