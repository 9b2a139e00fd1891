// Storing instructions through the emission seam, and the program-counter
// subtraction that makes an operand PC-relative.
#include "arm/instruction_output.h"

#include "core/diag.h"
#include "emit/emission.h"
#include "output/listing.h"
#include "sections/sections.h"
#include "symbols/expr.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

constexpr std::uint32_t ArmPcAhead = 8;
constexpr std::uint32_t ThumbPcAhead = 4;
constexpr std::uint32_t WordAlignMask = ~3u;
constexpr std::int32_t WordBytes = 4;

// The result of the last compile, read again after items were appended to it.
OperandValue refresh_value() {
  ExprState& e = symbols_state().expr;
  e.known = e.end - e.start == ConstantItemSize && e.buffer[e.start] == ItemConstant;
  e.value = e.known ? item_constant(e.buffer + e.start) : 0;
  return {e.known, e.value};
}

// Subtracts the address pc (in the current section when sections are in use)
// from the last compiled expression.
OperandValue subtract_address(std::uint32_t pc) {
  const ExprState& e = symbols_state().expr;
  const LocationState& loc = sections_state().loc;
  const std::size_t left = e.start, right = e.end;
  append_constant(static_cast<std::int32_t>(pc));
  if (loc.sections_in_use && loc.section) {
    const std::size_t base = e.end;
    append_pointer_item(ItemSectionBase, loc.section);
    append_operator(right, base, OpAdd);
  }
  append_operator(left, right, OpSub);
  return refresh_value();
}

}  // namespace

// The listed line shows the instruction at its aligned location, without the padding.
void align_instruction(std::uint32_t size) {
  align_location(size);
  list_refresh_location();
}

void emit_arm_word(std::uint32_t word) { emit_word(word); }

void emit_thumb_halfword(std::uint16_t half) { emit_half(half); }

void queue_pending_patch(const PendingPatch& patch) {
  if (!patch.wanted) return;
  ExprState& e = symbols_state().expr;
  e.start = patch.expr_start;
  e.end = patch.expr_end;
  queue_patch(patch.type);
}

void finish_arm_instruction(const ArmInstruction& in) {
  if (*in.p) err_chars_at_end();
  queue_pending_patch(in.patch);
  emit_arm_word(in.word);
}

OperandValue arm_pc_offset() { return subtract_address(sections_state().loc.pc + ArmPcAhead); }

OperandValue thumb_pc_offset() { return subtract_address(sections_state().loc.pc + ThumbPcAhead); }

OperandValue thumb_word_pc_offset() {
  return subtract_address((sections_state().loc.pc + ThumbPcAhead) & WordAlignMask);
}

void divide_by_word() {
  const ExprState& e = symbols_state().expr;
  const std::size_t left = e.start, right = e.end;
  append_constant(WordBytes);
  append_operator(left, right, OpDiv);
  refresh_value();
}

}  // namespace pkt
