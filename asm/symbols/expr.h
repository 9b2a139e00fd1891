// Expressions: operands are compiled into a compact postfix sequence of typed
// items as they are parsed, constant parts folded at once. A sequence that is
// not a single constant is kept (in a deferred equate or a patch) and evaluated
// in the second pass, when every symbol and section address is known.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pkt {

struct Symbol;
struct Section;

// Item type bytes. Every item is its type byte followed by its payload (a 32-bit
// constant, or a native pointer); operators are a single byte.
enum : std::uint8_t {
  ItemConstant = 0,
  ItemSymbol = 2,
  ItemSectionBase = 4,
  ItemLabelSectOrg = 8,      // section org address of a label's section
  ItemSectObj = 12,          // section obj address
  ItemGroupObj = 14,         // group obj address
  ItemLabelGroupObj = 16,    // group obj address of a label's group
  ItemGroupOrg = 20,         // group org address
  ItemSectEnd = 22,          // section obj end
  ItemGroupEnd = 24,         // group end
  ItemRegister = 255,
};

// Operator codes.
enum : std::uint8_t {
  OpEqual = 32, OpNotEqual = 34, OpLessEqual = 36, OpLess = 38, OpGreaterEqual = 40,
  OpGreater = 42, OpAdd = 44, OpSub = 46, OpMul = 48, OpDiv = 50, OpAnd = 52, OpOr = 54,
  OpXor = 56, OpShl = 58, OpShr = 60, OpRem = 62,
};

inline constexpr std::size_t ExprBufferSize = 4096;

// The expression buffer of the current statement and the result of the last compile.
struct ExprState {
  std::uint8_t buffer[ExprBufferSize] = {};
  std::size_t start = 0;         // start of the last compiled expression
  std::size_t end = 0;           // end of the last compiled expression
  bool known = false;            // it folded to one constant
  std::int32_t value = 0;        // that constant, or 0
  int substitutions = 0;         // string substitutions in the current operand
};

// A compiled sequence kept beyond its statement (pool block owned by a symbol or patch).
struct StoredExpr {
  std::size_t length;
  std::uint8_t bytes[1];
  static std::size_t size_for(std::size_t len);
};

// Relocation class of a compiled sequence.
struct ExprClass {
  enum Kind { Absolute, Relative, Unknown } kind;
  Section* section;              // for Relative
};

// Empties the expression buffer (at the start of each statement).
void reset_expr_buffer();
// Compiles a full expression at text, appending it to the buffer; returns the
// first character after it and sets known/value.
const std::uint8_t* compile_expr(const std::uint8_t* text);
// Compiles one operand with its unary operators only.
const std::uint8_t* compile_operand(const std::uint8_t* text);
// Starts a new buffer, compiles, and requires a known value ("Expression must evaluate").
std::int32_t eval_required(const std::uint8_t* text, const std::uint8_t** end);
// Copies the last compiled expression into a pool block.
StoredExpr* store_expr();
void free_stored_expr(StoredExpr* e);

// Second-pass evaluation of a stored sequence, and its relocation class.
std::int32_t expr_value(const std::uint8_t* seq, std::size_t length);
ExprClass expr_class(const std::uint8_t* seq, std::size_t length);

}  // namespace pkt
