// The operators of expressions: their source text, precedence level and what
// they compute, shared by the compiler (folding) and the second-pass evaluator.
#pragma once
#include <array>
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

// A bit for each level at which an operator starts with the character.
extern const std::array<std::uint8_t, 256> OperatorStarts;
// True when an operator of some level starts with c: most operands end at a
// character that starts none, and no level need look for one.
inline bool may_start_operator(std::uint8_t c) { return OperatorStarts[c] != 0; }

// The operator of the given level standing at p (the longest match), or nullptr.
// A single '<' or '>' doubled is a shift, never a comparison.
const OperatorInfo* match_operator(const std::uint8_t* p, ExprLevel level);
// True for the operator item codes 32 to 62 (even).
inline bool is_operator_code(std::uint8_t code) { return code >= 32 && code <= 62 && !(code & 1); }
// Applies an operator to two values; false when code names no operator.
// "Division by zero" and "Remainder by zero" are reported and give 0.
bool apply_operator(std::uint8_t code, std::int32_t l, std::int32_t r, std::int32_t* out);

}  // namespace pkt
