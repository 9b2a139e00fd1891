// Operand expressions, the fields they fill (now or through a patch), and the
// separators between operands.
#include "arm/operands.h"
#include "core/diag.h"
#include "isa/arm_fields.h"
#include "symbols/expr.h"
#include "symbols/symbols_state.h"

namespace pkt {

OperandValue evaluate_operand(const std::uint8_t** p) {
  if (**p == 0) err_end_of_line();
  *p = compile_expr(*p);
  // The compiled form stays in the shared expression state; only the known flag and value are
  // copied out.
  const ExprState& e = symbols_state().expr;
  return {e.known, e.value};
}

std::int32_t evaluate_operand_known(const std::uint8_t** p) {
  const OperandValue v = evaluate_operand(p);
  if (!v.known) err_must_evaluate();
  return v.value;
}

void expect_comma(const std::uint8_t** p) {
  if (!skip_char(p, ',')) err_expected_comma();
}

void report_field_fault(const char* message, std::int32_t arg) {
  set_arg(0, arg);
  error_and_recover(message);
}

// Takes the bounds of the last compiled expression, so no other expression may be compiled between
// the operand and this call.
void defer_field(PendingPatch* patch, PatchType type) {
  const ExprState& e = symbols_state().expr;
  *patch = {true, type, e.start, e.end};
}

void place_field(ArmInstruction& in, const OperandValue& v, PatchType type, ArmField (*rule)(std::int32_t)) {
  // With the value still unknown, rule is not run: the word keeps its field bits unchanged and no
  // range fault is raised here.
  if (!v.known) return defer_field(&in.patch, type);
  const ArmField f = rule(v.value);
  if (!f.ok()) report_field_fault(f.fault.message, f.fault.arg);
  // ORed in, so these bits must still be clear in the word.
  in.word |= f.bits;
}

}  // namespace pkt
