// The Thumb operand classifier: each operand read once and classed by how it
// is written (register, immediate, bracketed address, literal, label), and the
// checks and field placements the Thumb encoders share.
#include "arm/instruction_output.h"
#include "arm/operands.h"
#include "arm/thumb_instruction.h"
#include "core/diag.h"
#include "symbols/expr.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

// Turns Thumb operand text into classed records, then checks those records and merges them into
// the halfword. classify_operands runs first and fills in.ops and in.count; the later helpers work
// from the records, except parse_low_register, which reads the text itself. Expressions compile
// into one shared expression state, so a record keeps the start and end of its span there. A value
// still unknown goes into in.patch, which finish_thumb_instruction queues before storing the
// halfword.
constexpr std::uint8_t FirstHighRegister = 8;

bool low(std::uint32_t reg) { return reg < FirstHighRegister; }

[[noreturn]] void high_register_error() { error_and_recover("Illegal use of high register"); }

// An expression at *p compiled into the buffer, with its span.
ThumbOperand expression_operand(OperandClass kind, const std::uint8_t** p) {
  const OperandValue v = evaluate_operand(p);
  // Must follow evaluate_operand: the span copied here is the one that call left in the shared
  // state.
  const ExprState& e = symbols_state().expr;
  return {kind, 0, 0, v, e.start, e.end};
}

// The value is marked known and zero, so a register never passes for an unresolved expression.
ThumbOperand register_operand(std::uint32_t reg) {
  return {low(reg) ? OperandClass::LowRegister : OperandClass::HighRegister,
          static_cast<std::uint8_t>(reg),
          0,
          {true, 0},
          0,
          0};
}

// The kind of [base,#expr] and [base]: a low base, sp or pc.
OperandClass offset_kind(std::uint32_t base) {
  if (low(base)) return OperandClass::ImmediateOffset;
  if (base == ThumbSp) return OperandClass::SpOffset;
  if (base == ThumbPc) return OperandClass::PcOffset;
  illegal_addressing_mode();
}

// After '[': [Rb], [Rb,#expr] or [Rb,Ro].
ThumbOperand bracketed_operand(const std::uint8_t** p) {
  const std::uint32_t base = parse_register(p);
  // A missing offset is stored as a known 0, so [r3] gives the same kind, base and value as
  // [r3,#0].
  if (skip_char(p, ']')) return {offset_kind(base), static_cast<std::uint8_t>(base), 0, {true, 0}, 0, 0};
  if (!skip_char(p, ',')) illegal_addressing_mode();
  ThumbOperand op;
  if (skip_char(p, '#')) {
    op = expression_operand(offset_kind(base), p);
  } else {
    const std::uint32_t offset = parse_register(p);
    if (!low(base) || !low(offset)) illegal_addressing_mode();
    op = {OperandClass::RegisterOffset, 0, static_cast<std::uint8_t>(offset), {true, 0}, 0, 0};
  }
  // Both branches above leave reg at 0, so the base is filled in here.
  op.reg = static_cast<std::uint8_t>(base);
  if (!skip_char(p, ']')) illegal_addressing_mode();
  return op;
}

ThumbOperand read_operand(const std::uint8_t** p) {
  if (skip_char(p, '#')) return expression_operand(OperandClass::Immediate, p);
  if (skip_char(p, '=')) return expression_operand(OperandClass::Literal, p);
  if (skip_char(p, '[')) return bracketed_operand(p);
  OperandValue v;
  // A negative result means an expression was read instead, with its value in v and its span in
  // the shared state.
  const int reg = parse_register_or_expression(p, &v);
  if (reg >= 0) return register_operand(static_cast<std::uint32_t>(reg));
  const ExprState& e = symbols_state().expr;
  return {OperandClass::Other, 0, 0, v, e.start, e.end};
}

}  // namespace

void illegal_addressing_mode() { error_and_recover("Illegal addressing mode"); }

void classify_operands(ThumbInstruction& in) {
  for (;;) {
    // Tested before the read so that ops is never overrun: in r0,r1,r2,r3 the comma after r2 leads
    // back here with count at 3. The count must be 0 on entry.
    if (in.count == MaxThumbOperands) illegal_addressing_mode();
    in.ops[in.count++] = read_operand(&in.p);
    if (*in.p == 0) return;
    if (!skip_char(&in.p, ',')) illegal_addressing_mode();
  }
}

void require_operands(const ThumbInstruction& in, int min, int max) {
  if (in.count < min || in.count > max) illegal_addressing_mode();
}

bool is_register(const ThumbOperand& op) {
  return op.kind == OperandClass::LowRegister || op.kind == OperandClass::HighRegister;
}

std::uint16_t low_register(const ThumbOperand& op) {
  if (op.kind == OperandClass::HighRegister) high_register_error();
  if (op.kind != OperandClass::LowRegister) illegal_addressing_mode();
  return op.reg;
}

std::uint16_t parse_low_register(const std::uint8_t** p) {
  const std::uint32_t reg = parse_register(p);
  if (!low(reg)) high_register_error();
  return static_cast<std::uint16_t>(reg);
}

bool is_register_number(const ThumbOperand& op, std::uint8_t number) {
  // The kind test matters because a bracketed [sp] also carries 13 in reg.
  return is_register(op) && op.reg == number;
}

void place_thumb_field(ThumbInstruction& in, const ThumbOperand& op, PatchType type,
                       ThumbField (*rule)(std::int32_t)) {
  if (!op.value.known) {
    // The rule is not run on an unknown value, so no range fault arises here and the halfword
    // keeps its present bits.
    in.patch = {true, type, op.expr_start, op.expr_end};
    return;
  }
  const ThumbField f = rule(op.value.value);
  if (!f.ok()) report_field_fault(f.fault.message, f.fault.arg);
  // The bits are ORed in, so the field must still be clear in the halfword.
  in.half = static_cast<std::uint16_t>(in.half | f.bits);
}

std::int32_t known_value(const ThumbOperand& op) {
  if (!op.value.known) err_must_evaluate();
  return op.value.value;
}

// With scale 4 and max 255, 1020 yields 255, while 1022 is not a multiple and 1024 yields 256, so
// both are faults.
std::uint16_t known_scaled(const ThumbOperand& op, std::uint32_t scale, std::uint32_t max) {
  const ThumbField f = scaled_field(known_value(op), scale, max);
  if (!f.ok()) report_field_fault(f.fault.message, f.fault.arg);
  return static_cast<std::uint16_t>(f.bits);
}

ThumbOperand pc_relative(const ThumbOperand& op, OperandValue (*offset)()) {
  ExprState& e = symbols_state().expr;
  // offset takes no arguments and works on the shared state, so the operand's span is put back
  // first; the span is read again afterwards for the returned record.
  e.start = op.expr_start;
  e.end = op.expr_end;
  const OperandValue distance = offset();
  return {op.kind, op.reg, op.offset, distance, e.start, e.end};
}

void finish_thumb_instruction(const ThumbInstruction& in) {
  queue_pending_patch(in.patch);
  emit_thumb_halfword(in.half);
}

}  // namespace pkt
