// The operators of expressions: their source text, precedence level and what
// they compute, shared by the compiler (folding) and the second-pass evaluator.
#pragma once
#include <cstdint>

namespace pkt {

// Precedence levels, lowest first; every binary level is left-associative.
enum ExprLevel : int {
  LevelComparison = 0,
  LevelAdditive,
  LevelMultiplicative,
  LevelBitwise,
  LevelShift,
  LevelOperand,
};

struct OperatorInfo {
  std::uint8_t code;
  char text[3];
  ExprLevel level;
  std::int32_t (*apply)(std::int32_t l, std::int32_t r);
};

// The operator of the given level standing at p (the longest match), or nullptr.
// A single '<' or '>' doubled is a shift, never a comparison.
const OperatorInfo* match_operator(const std::uint8_t* p, ExprLevel level);
// True for the operator item codes 32 to 62 (even).
inline bool is_operator_code(std::uint8_t code) { return code >= 32 && code <= 62 && !(code & 1); }
// Applies an operator to two values; false when code names no operator.
// "Division by zero" and "Remainder by zero" are reported and give 0.
bool apply_operator(std::uint8_t code, std::int32_t l, std::int32_t r, std::int32_t* out);

}  // namespace pkt
