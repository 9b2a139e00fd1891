// The operator table: source text, precedence level and the 32-bit arithmetic
// of every operator. Arithmetic wraps modulo 2^32; comparisons give -1 or 0.
#include "symbols/expr_ops.h"

#include <array>
#include <cstring>
#include <iterator>

#include "core/diag.h"
#include "symbols/expr.h"

namespace pkt {

namespace {

using U = std::uint32_t;
std::int32_t wrap(U v) { return static_cast<std::int32_t>(v); }
std::int32_t truth(bool b) { return b ? -1 : 0; }

std::int32_t op_eq(std::int32_t l, std::int32_t r) { return truth(l == r); }
std::int32_t op_ne(std::int32_t l, std::int32_t r) { return truth(l != r); }
std::int32_t op_le(std::int32_t l, std::int32_t r) { return truth(l <= r); }
std::int32_t op_lt(std::int32_t l, std::int32_t r) { return truth(l < r); }
std::int32_t op_ge(std::int32_t l, std::int32_t r) { return truth(l >= r); }
std::int32_t op_gt(std::int32_t l, std::int32_t r) { return truth(l > r); }
std::int32_t op_add(std::int32_t l, std::int32_t r) { return wrap(U(l) + U(r)); }
std::int32_t op_sub(std::int32_t l, std::int32_t r) { return wrap(U(l) - U(r)); }
std::int32_t op_mul(std::int32_t l, std::int32_t r) { return wrap(U(l) * U(r)); }
std::int32_t op_and(std::int32_t l, std::int32_t r) { return l & r; }
std::int32_t op_or(std::int32_t l, std::int32_t r) { return l | r; }
std::int32_t op_xor(std::int32_t l, std::int32_t r) { return l ^ r; }
std::int32_t op_shl(std::int32_t l, std::int32_t r) { return wrap(U(l) << (r & 31)); }
std::int32_t op_shr(std::int32_t l, std::int32_t r) { return wrap(U(l) >> (r & 31)); }

// Signed and truncating. The most negative value divided by -1 does not fit:
// it gives the wrapped quotient (the value itself) and remainder 0.
std::int32_t op_div(std::int32_t l, std::int32_t r) {
  if (r == 0) {
    report_error("Division by zero");
    return 0;
  }
  if (r == -1) return wrap(0u - U(l));
  return l / r;
}

std::int32_t op_rem(std::int32_t l, std::int32_t r) {
  if (r == 0) {
    report_error("Remainder by zero");
    return 0;
  }
  if (r == -1) return 0;
  return l % r;
}

constexpr OperatorInfo Operators[] = {
    {OpEqual, "=", LevelComparison, op_eq},
    {OpNotEqual, "<>", LevelComparison, op_ne},
    {OpLessEqual, "<=", LevelComparison, op_le},
    {OpLess, "<", LevelComparison, op_lt},
    {OpGreaterEqual, ">=", LevelComparison, op_ge},
    {OpGreater, ">", LevelComparison, op_gt},
    {OpAdd, "+", LevelAdditive, op_add},
    {OpSub, "-", LevelAdditive, op_sub},
    {OpMul, "*", LevelMultiplicative, op_mul},
    {OpDiv, "/", LevelMultiplicative, op_div},
    {OpAnd, "&", LevelBitwise, op_and},
    {OpOr, "|", LevelBitwise, op_or},
    {OpXor, "^", LevelBitwise, op_xor},
    {OpShl, "<<", LevelShift, op_shl},
    {OpShr, ">>", LevelShift, op_shr},
    {OpRem, "%", LevelMultiplicative, op_rem},
};

// apply_operator indexes the table by code.
constexpr bool table_in_code_order() {
  for (std::size_t i = 0; i < std::size(Operators); ++i)
    if (Operators[i].code != OpEqual + 2 * i) return false;
  return true;
}
static_assert(table_in_code_order());

bool text_at(const std::uint8_t* p, const char* text) {
  for (; *text; ++p, ++text)
    if (*p != static_cast<std::uint8_t>(*text)) return false;
  return true;
}

// For each character, a bit per level at which an operator starts with it:
// most operands end at a character that starts none, and are done at once.
constexpr std::array<std::uint8_t, 256> build_starts() {
  std::array<std::uint8_t, 256> starts{};
  for (const OperatorInfo& op : Operators)
    starts[static_cast<std::uint8_t>(op.text[0])] |= static_cast<std::uint8_t>(1u << op.level);
  return starts;
}

}  // namespace

constinit const std::array<std::uint8_t, 256> OperatorStarts = build_starts();

const OperatorInfo* match_operator(const std::uint8_t* p, ExprLevel level) {
  if (!(OperatorStarts[*p] & (1u << level))) return nullptr;
  const OperatorInfo* best = nullptr;
  for (const OperatorInfo& op : Operators) {
    if (op.level != level || !text_at(p, op.text)) continue;
    if (!best || std::strlen(op.text) > std::strlen(best->text)) best = &op;
  }
  if (best && level == LevelComparison && (p[0] == '<' || p[0] == '>') && p[1] == p[0]) return nullptr;
  return best;
}

bool apply_operator(std::uint8_t code, std::int32_t l, std::int32_t r, std::int32_t* out) {
  if (!is_operator_code(code)) return false;
  const OperatorInfo& op = Operators[(code - OpEqual) / 2];
  *out = op.apply(l, r);
  return true;
}

}  // namespace pkt
