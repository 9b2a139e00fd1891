// Expressions: operands are compiled into a compact postfix sequence of typed
// items as they are parsed, constant parts folded at once. A sequence that is
// not a single constant is kept (in a deferred equate or a patch) and evaluated
// in the second pass, when every symbol and section address is known.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <unordered_map>

namespace pkt {

struct Symbol;
struct Section;
struct Group;

// Item type bytes. Every item is its type byte followed by its payload (a 32-bit
// constant, or a native pointer); operators are a single byte. In the expression
// buffer items stand in postfix order; a stored sequence (StoredExpr, patch
// records) holds the same items in prefix order, each operator before its right
// operand and then its left one.
enum : std::uint8_t {
  ItemConstant = 0,        // std::int32_t
  ItemSymbol = 2,          // Symbol*: not known yet, or external
  ItemSectionBase = 4,     // Section*: its obj address; always followed by OpAdd
  ItemLabelSectOrg = 8,    // Symbol*: section org address of a label's section
  ItemSectObj = 12,        // Section*: section obj address
  ItemGroupObj = 14,       // Group*: group obj address
  ItemLabelGroupObj = 16,  // Symbol*: group obj address of a label's group
  ItemGroupOrg = 20,       // Group*: group org address
  ItemSectEnd = 22,        // Section*: section obj end
  ItemGroupEnd = 24,       // Group*: group end
  ItemRegister = 255,      // Symbol*: a register equate, legal only as a whole operand
};

// The deferred operands of built-in functions (types 8 to 24).
inline bool is_function_operand(std::uint8_t type) {
  switch (type) {
    case ItemLabelSectOrg:
    case ItemSectObj:
    case ItemGroupObj:
    case ItemLabelGroupObj:
    case ItemGroupOrg:
    case ItemSectEnd:
    case ItemGroupEnd: return true;
    default: return false;
  }
}

// Operator codes.
enum : std::uint8_t {
  OpEqual = 32,
  OpNotEqual = 34,
  OpLessEqual = 36,
  OpLess = 38,
  OpGreaterEqual = 40,
  OpGreater = 42,
  OpAdd = 44,
  OpSub = 46,
  OpMul = 48,
  OpDiv = 50,
  OpAnd = 52,
  OpOr = 54,
  OpXor = 56,
  OpShl = 58,
  OpShr = 60,
  OpRem = 62,
};

inline constexpr std::size_t ExprBufferSize = 4096;
inline constexpr std::size_t ConstantItemSize = 1 + sizeof(std::int32_t);
inline constexpr std::size_t PointerItemSize = 1 + sizeof(void*);
// More string substitutions than this within one operand is a loop.
inline constexpr int SubstitutionLimit = 999;

// The expression buffer of the current statement and the result of the last compile.
struct ExprState {
  std::uint8_t buffer[ExprBufferSize] = {};
  std::size_t start = 0;   // start of the last compiled expression
  std::size_t end = 0;     // end of the last compiled expression
  bool known = false;      // it folded to one constant
  std::int32_t value = 0;  // that constant, or 0
  int substitutions = 0;   // string substitutions in the current operand
  int depth = 0;           // compiles in progress (a function's parameters nest)
  bool any_deferred = false;  // a symbol has been made deferred in this run
};

// A compiled sequence kept beyond its statement (pool block owned by a symbol or
// patch), in prefix order.
struct StoredExpr {
  std::size_t length;
  std::uint8_t bytes[1];
  static std::size_t size_for(std::size_t len);
};

// Relocation class of a compiled sequence.
struct ExprClass {
  enum Kind { Absolute, Relative, Unknown } kind;
  Section* section;  // for Relative
};

// Empties the expression buffer (at the start of each statement).
void reset_expr_buffer();
// Compiles a full expression at text, appending it to the buffer; returns the
// first character after it and sets known/value. A bare register equate is
// "Illegal use of register equate".
const std::uint8_t* compile_expr(const std::uint8_t* text);
// Compiles one operand with its unary operators only.
const std::uint8_t* compile_operand(const std::uint8_t* text);
// Like compile_expr, but a result that is a bare register equate is accepted:
// *reg is set to it (and nothing is left in the buffer); otherwise *reg is nullptr.
const std::uint8_t* compile_expr_or_register(const std::uint8_t* text, Symbol** reg);
// Starts a new buffer, compiles, and requires a known value ("Expression must evaluate").
std::int32_t eval_required(const std::uint8_t* text, const std::uint8_t** end);
// Compiles an expression inside another one (a built-in function's parameter):
// the buffer is left as it was; returns whether the value is known and sets *value.
bool compile_nested(const std::uint8_t* text, const std::uint8_t** end, std::int32_t* value);

// Appending items to the buffer (built-in functions use these for their results).
// Each fails with "Expression too complex" when the buffer is full.
void append_constant(std::int32_t value);
void append_pointer_item(std::uint8_t type, const void* pointer);
// Appends op after its operands, the left one from left_start and the right one
// from right_start up to the end, and folds what can be folded.
void append_operator(std::size_t left_start, std::size_t right_start, std::uint8_t op);
// Bytes of an item by its type byte (0 for a byte that starts no item).
inline constexpr std::array<std::uint8_t, 256> ItemSizes = [] {
  std::array<std::uint8_t, 256> sizes{};
  sizes[ItemConstant] = ConstantItemSize;
  for (const std::uint8_t type : {ItemSymbol, ItemSectionBase, ItemRegister, ItemLabelSectOrg, ItemSectObj,
                                  ItemGroupObj, ItemLabelGroupObj, ItemGroupOrg, ItemSectEnd, ItemGroupEnd})
    sizes[type] = PointerItemSize;
  for (int op = OpEqual; op <= OpRem; op += 2) sizes[op] = 1;
  return sizes;
}();
// Bytes of the item starting at p (0 for a byte that starts no item).
inline std::size_t item_size(const std::uint8_t* p) { return ItemSizes[*p]; }
// The payload of the item starting at p (items are not aligned).
inline std::int32_t item_constant(const std::uint8_t* p) {
  std::int32_t v;
  std::memcpy(&v, p + 1, sizeof v);
  return v;
}
inline void* item_pointer(const std::uint8_t* p) {
  void* v;
  std::memcpy(&v, p + 1, sizeof v);
  return v;
}

// Copies the last compiled expression, in prefix order, into a pool block.
StoredExpr* store_expr();
void free_stored_expr(StoredExpr* e);
// Writes the items of a sequence in reverse order: postfix becomes prefix and
// prefix becomes postfix. out holds length bytes.
void reverse_items(const std::uint8_t* seq, std::size_t length, std::uint8_t* out);
// Turns a symbol into a deferred equate holding the last compiled expression
// (flags 0x110; value and aux point to the stored block).
void make_deferred(Symbol* sym);
const StoredExpr* deferred_expr(const Symbol* sym);

// Second-pass evaluation of a stored (prefix) sequence, and its relocation class.
std::int32_t expr_value(const std::uint8_t* seq, std::size_t length);
ExprClass expr_class(const std::uint8_t* seq, std::size_t length);
std::int32_t eval_stored(const StoredExpr* e);
ExprClass stored_class(const StoredExpr* e);

// What the resolution of deferred equates after the source pass remembers: the
// class and the value of each equate once computed, and the equates already
// walked for names that are not defined. Results do not change while equates
// are resolved, so each is computed once however many equates refer to it.
struct DeferredMemo {
  struct Walked {
    std::uint32_t flags;  // the equate's flags when its walk began
    bool done;
  };
  std::unordered_map<const Symbol*, ExprClass> classes;
  std::unordered_map<const Symbol*, std::int32_t> values;
  std::unordered_map<const Symbol*, Walked> walked;
};
// The relocation class and the value of a deferred equate (the equate reads as
// undefined inside its own expression); the value only for a known class.
ExprClass deferred_class(Symbol* sym, DeferredMemo& memo);
std::int32_t deferred_value(Symbol* sym, DeferredMemo& memo);
// Calls found for every symbol that evaluating the deferred equate would report
// as not defined, with its flags (an equate met inside its own expression, with
// the flags it has outside it). Equates walked before are not walked again.
void deferred_undefined_names(Symbol* sym, DeferredMemo& memo,
                              const std::function<void(Symbol*, std::uint32_t flags)>& found);

}  // namespace pkt
