// Expression compilation: the grammar from comparisons down to operands, the
// meaning of a name by its symbol's kind, string-equate substitution in the
// LineBuffer, and constant folding each time an operator is appended to the
// statement's expression buffer.
#include "symbols/expr.h"

#include <cstring>
#include <string_view>

#include "core/diag.h"
#include "input/input_state.h"
#include "input/lexical.h"
#include "sections/sections.h"
#include "symbols/builtins.h"
#include "symbols/expr_ops.h"
#include "symbols/symbol_table.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

using Text = const std::uint8_t*;

ExprState& ex() { return symbols_state().expr; }

[[noreturn]] void syntax_error() { error_and_recover("Syntax error in expression"); }
[[noreturn]] void register_misuse() { error_and_recover("Illegal use of register equate"); }
[[noreturn]] void cannot_use(const Symbol* sym) {
  set_arg_symbol(0, sym);
  error_and_recover("'%n' cannot be used in an expression");
}

void need_room(std::size_t bytes) {
  if (ex().end + bytes > ExprBufferSize) error_and_recover("Expression too complex");
}

// Spans [from, to) of the buffer holding one sub-expression.
bool constant_span(std::size_t from, std::size_t to, std::int32_t* value) {
  const std::uint8_t* b = ex().buffer;
  if (to - from != ConstantItemSize || b[from] != ItemConstant) return false;
  *value = item_constant(b + from);
  return true;
}

bool register_span(std::size_t from, std::size_t to) {
  return to - from == PointerItemSize && ex().buffer[from] == ItemRegister;
}

// The relocatable form: offset constant, section base, '+'.
bool relocatable_span(std::size_t from, std::size_t to, std::int32_t* offset, void** section) {
  const std::uint8_t* b = ex().buffer;
  const std::size_t base = from + ConstantItemSize;
  if (to - from != ConstantItemSize + PointerItemSize + 1) return false;
  if (b[from] != ItemConstant || b[base] != ItemSectionBase || b[to - 1] != OpAdd) return false;
  *offset = item_constant(b + from);
  *section = item_pointer(b + base);
  return true;
}

// Folding of a just-compiled 'left op right'; false when it stays as items.
bool fold(std::size_t left, std::size_t right, std::uint8_t op) {
  ExprState& e = ex();
  std::int32_t a = 0, b = 0, folded = 0;
  void* sa = nullptr;
  void* sb = nullptr;
  const bool right_constant = constant_span(right, e.end, &b);
  if (right_constant && constant_span(left, right, &a)) {
    apply_operator(op, a, b, &folded);
    e.end = left;
    append_constant(folded);
    return true;
  }
  if (!relocatable_span(left, right, &a, &sa)) return false;
  if (op == OpSub && relocatable_span(right, e.end, &b, &sb) && sa == sb) {
    apply_operator(OpSub, a, b, &folded);
    e.end = left;
    append_constant(folded);
    return true;
  }
  if ((op == OpAdd || op == OpSub) && right_constant) {
    apply_operator(op, a, b, &folded);
    std::memcpy(e.buffer + left + 1, &folded, sizeof folded);
    e.end = right;
    return true;
  }
  return false;
}

// An offset in a section when sections are in use, else an absolute value.
void append_address(std::int32_t offset, Section* section) {
  const std::size_t left = ex().end;
  append_constant(offset);
  const std::size_t right = ex().end;
  append_pointer_item(ItemSectionBase, section);
  append_operator(left, right, OpAdd);
}

void append_location(std::uint32_t pc) {
  const LocationState& loc = sections_state().loc;
  if (!loc.sections_in_use) return append_constant(static_cast<std::int32_t>(pc));
  if (!loc.section) syntax_error();
  append_address(static_cast<std::int32_t>(pc), loc.section);
}

// A deferred equate's stored (prefix) sequence, copied into the buffer in postfix order.
void append_stored(const StoredExpr* stored) {
  ExprState& e = ex();
  need_room(stored->length);
  reverse_items(stored->bytes, stored->length, e.buffer + e.end);
  e.end += stored->length;
}

// Replaces the name [name, after) in the LineBuffer by text; the rest of the
// line goes through the save area behind the LineBuffer.
void substitute(Text name, Text after, const char* text) {
  ExprState& e = ex();
  if (++e.substitutions > SubstitutionLimit)
    error_and_recover("Possible infinite loop in string substitution");
  std::uint8_t* line = input_state().line_buffer;
  std::uint8_t* save = line + LineBufferSize;
  if (name < line || name >= save) error_and_recover("expanded input line too long");
  const std::size_t at = static_cast<std::size_t>(name - line);
  const std::size_t length = std::strlen(text);
  std::size_t rest = 1;
  while (after + rest - 1 < save + LineBufferSize && after[rest - 1]) ++rest;
  if (at + length + rest > LineBufferSize) error_and_recover("expanded input line too long");
  std::memcpy(save, after, rest);
  std::memcpy(line + at, text, length);
  std::memcpy(line + at + length, save, rest);
}

void parse_level(Text& p, ExprLevel level);

// A name: its meaning depends on its symbol's kind. Returns false when the
// name was replaced by text, which is to be parsed again from the same place.
bool parse_name(Text& p) {
  Text after = scan_name(p);
  Symbol* sym =
      find_or_create(std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(after - p)));
  const std::uint32_t f = sym->flags;
  if (f == SymAlias) cannot_use(sym);
  if (!(f & SymDefinedMask)) {
    append_pointer_item(ItemSymbol, sym);
  } else if (f & (SymAbsolute | SymRedefinable)) {
    append_constant(static_cast<std::int32_t>(sym->value));
  } else if (f & SymRelocatable) {
    if (f & SymXref)
      append_pointer_item(ItemSymbol, sym);
    else
      append_address(static_cast<std::int32_t>(sym->value), static_cast<Section*>(sym->aux));
  } else if ((f & SymDeferred) == SymDeferred) {
    append_stored(deferred_expr(sym));
  } else if (f & SymBuiltin) {
    after = compile_builtin_call(sym, after);
  } else if (f & (SymRegister | SymRegister2)) {
    append_pointer_item(ItemRegister, sym);
  } else if (f == SymText) {
    substitute(p, after, symbol_text(sym));
    return false;
  } else if (f & SymMacroParam) {
    const char* text = symbols_state().macros.param_text(sym);
    if (!text) cannot_use(sym);
    substitute(p, after, text);
    return false;
  } else {
    cannot_use(sym);
  }
  p = after;
  return true;
}

void parse_char_constant(Text& p) {
  std::uint32_t value;
  Text end;
  if (scan_char_constant(p, &value, &end)) {
    append_constant(static_cast<std::int32_t>(value));
    p = end;
    return;
  }
  Text close = p + 1;
  while (*close && *close != *p) ++close;
  if (*close && close - (p + 1) > 4) error_and_recover("Too many characters in character constant");
  syntax_error();
}

// A unary operator applied as 'left op right' with a constant on one side.
void unary_with_constant_right(Text& p, ExprLevel operand_level, std::uint8_t op, std::int32_t k) {
  const std::size_t left = ex().end;
  parse_level(p, operand_level);
  const std::size_t right = ex().end;
  append_constant(k);
  append_operator(left, right, op);
}

// One operand with its unary operators (unary operators bind tightest; '<' and
// '>' take the whole rest of the expression).
void parse_operand(Text& p) {
  for (;;) {
    const std::uint8_t c = *p;
    switch (c) {
      case '-': {
        ++p;
        const std::size_t left = ex().end;
        append_constant(0);
        const std::size_t right = ex().end;
        parse_operand(p);
        append_operator(left, right, OpSub);
        return;
      }
      case '~': return unary_with_constant_right(++p, LevelOperand, OpXor, -1);
      case '+': ++p; return parse_operand(p);
      case '^': return unary_with_constant_right(++p, LevelOperand, OpShr, 16);
      case '<': return unary_with_constant_right(++p, LevelComparison, OpAnd, 255);
      case '>': {
        const std::size_t left = ex().end;
        unary_with_constant_right(++p, LevelComparison, OpShr, 8);
        const std::size_t right = ex().end;
        append_constant(255);
        append_operator(left, right, OpAnd);
        return;
      }
      case '(':
        parse_level(++p, LevelComparison);
        if (*p != ')') error_and_recover("Missing closing bracket in expression");
        ++p;
        return;
      case '*': ++p; return append_location(sections_state().loc.start_pc);
      case TokApostrophe:
      case TokDoubleQuote: return parse_char_constant(p);
      case '$':
      case '%': break;
      default:
        if (c == '@' && !continues_name(p[1])) {
          ++p;
          return append_location(sections_state().loc.pc);
        }
        if (starts_name(c)) {
          if (parse_name(p)) return;
          continue;  // substituted text: parse it from the same place
        }
        if (!(input_state().lex.char_class[c] & CcDecimal)) syntax_error();
    }
    Text end;
    append_constant(static_cast<std::int32_t>(scan_number(p, &end)));
    p = end;
    return;
  }
}

// The operators of one binary level after its first operand, which starts at
// left in the buffer, each followed by an operand of the next level.
void join_operators(Text& p, ExprLevel level, std::size_t left) {
  const auto next = static_cast<ExprLevel>(level + 1);
  while (const OperatorInfo* op = match_operator(p, level)) {
    if (register_span(left, ex().end)) {
      // r0-r3 and r0/r1: register lists that the caller reads on from here.
      if (op->code == OpSub || op->code == OpDiv) return;
      register_misuse();
    }
    p += std::strlen(op->text);
    const std::size_t right = ex().end;
    parse_level(p, next);
    append_operator(left, right, op->code);
  }
}

// Binary levels from this one inward: every level's first operand is the same
// innermost operand, so that is read once and the levels join their operators
// around it from the innermost outward. Most operands end the expression, and
// then no level is visited.
void parse_level(Text& p, ExprLevel level) {
  const std::size_t left = ex().end;
  parse_operand(p);
  if (!may_start_operator(*p)) return;
  for (int inner = LevelOperand - 1; inner >= level; --inner) {
    if (may_start_operator(*p)) join_operators(p, static_cast<ExprLevel>(inner), left);
  }
}

// Counts nested compiles: a built-in function's parameters are compiled inside
// the expression that calls it, and string substitutions are counted per
// outermost operand.
struct CompileNesting {
  CompileNesting() {
    if (ex().depth++ == 0) ex().substitutions = 0;
  }
  ~CompileNesting() { --ex().depth; }
  CompileNesting(const CompileNesting&) = delete;
  CompileNesting& operator=(const CompileNesting&) = delete;
};

Text compile_at_level(Text text, ExprLevel level, Symbol** reg) {
  ExprState& e = ex();
  CompileNesting nesting;
  const std::size_t start = e.end;
  Text p = text;
  parse_level(p, level);
  e.start = start;
  if (reg) *reg = nullptr;
  if (register_span(start, e.end)) {
    if (!reg) register_misuse();
    *reg = static_cast<Symbol*>(item_pointer(e.buffer + start));
    e.end = start;
  }
  e.known = constant_span(start, e.end, &e.value);
  if (!e.known) e.value = 0;
  return p;
}

}  // namespace

void reset_expr_buffer() {
  ExprState& e = ex();
  e.start = e.end = 0;
  e.known = false;
  e.value = 0;
  e.substitutions = 0;
  e.depth = 0;
}

const std::uint8_t* compile_expr(const std::uint8_t* text) {
  return compile_at_level(text, LevelComparison, nullptr);
}

const std::uint8_t* compile_operand(const std::uint8_t* text) {
  return compile_at_level(text, LevelOperand, nullptr);
}

const std::uint8_t* compile_expr_or_register(const std::uint8_t* text, Symbol** reg) {
  return compile_at_level(text, LevelComparison, reg);
}

bool compile_nested(const std::uint8_t* text, const std::uint8_t** end, std::int32_t* value) {
  ExprState& e = ex();
  const std::size_t mark = e.end, saved_start = e.start;
  const bool saved_known = e.known;
  const std::int32_t saved_value = e.value;
  *end = compile_expr(text);
  const bool known = e.known;
  *value = e.value;
  e.end = mark;
  e.start = saved_start;
  e.known = saved_known;
  e.value = saved_value;
  return known;
}

std::int32_t eval_required(const std::uint8_t* text, const std::uint8_t** end) {
  std::int32_t value;
  if (ex().depth > 0) {
    // Inside another expression (a function's parameter): its buffer stays.
    if (!compile_nested(text, end, &value)) err_must_evaluate();
    return value;
  }
  reset_expr_buffer();
  *end = compile_expr(text);
  if (!ex().known) err_must_evaluate();
  return ex().value;
}

void append_constant(std::int32_t value) {
  ExprState& e = ex();
  need_room(ConstantItemSize);
  e.buffer[e.end] = ItemConstant;
  std::memcpy(e.buffer + e.end + 1, &value, sizeof value);
  e.end += ConstantItemSize;
}

void append_pointer_item(std::uint8_t type, const void* pointer) {
  ExprState& e = ex();
  need_room(PointerItemSize);
  e.buffer[e.end] = type;
  std::memcpy(e.buffer + e.end + 1, &pointer, sizeof pointer);
  e.end += PointerItemSize;
}

void append_operator(std::size_t left_start, std::size_t right_start, std::uint8_t op) {
  ExprState& e = ex();
  if (register_span(left_start, right_start) || register_span(right_start, e.end)) register_misuse();
  if (fold(left_start, right_start, op)) return;
  need_room(1);
  e.buffer[e.end++] = op;
}

}  // namespace pkt
