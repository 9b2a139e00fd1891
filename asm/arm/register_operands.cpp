// Register operands: names of register equates, their fields in the
// instruction, and register lists.
#include <string_view>

#include "arm/operands.h"
#include "core/diag.h"
#include "core/line_tokens.h"
#include "input/lexical.h"
#include "symbols/expr.h"
#include "symbols/symbol_table.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

constexpr std::intptr_t HighestRegister = 15;

[[noreturn]] void list_error() { error_and_recover("Error in multiple register list"); }

// The brace list characters, also as the tokens a macro argument's list leaves.
bool opens_list(std::uint8_t c) { return c == '{' || c == TokBraceOpen; }
bool closes_list(std::uint8_t c) { return c == '}' || c == TokBraceClose; }
bool separates_list(std::uint8_t c) { return c == ',' || c == TokBraceComma; }

// Bits first to last.
std::uint32_t register_range(std::uint32_t first, std::uint32_t last) {
  return ((2u << last) - 1) & ~((1u << first) - 1);
}

// The number of a register equate, which must name one of r0 to r15.
std::uint32_t checked_number(const Symbol* sym) {
  if (sym->value < 0 || sym->value > HighestRegister) {
    set_arg(0, sym->value);
    error_and_recover("Register number (%l) must be in range 0 to 15");
  }
  return static_cast<std::uint32_t>(sym->value);
}

// checked_number, with *p moved to end.
std::uint32_t checked_number(const Symbol* sym, const std::uint8_t* end, const std::uint8_t** p) {
  const std::uint32_t n = checked_number(sym);
  *p = end;
  return n;
}

// The symbol of the name at p (nullptr when none), and where the name ends.
const Symbol* named_symbol(const std::uint8_t* p, const std::uint8_t** end) {
  *end = scan_name(p);
  if (*end == p) return nullptr;
  return lookup(std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(*end - p)));
}

bool stands_for_text(const Symbol* sym) {
  return is_string_equate(sym) || (sym->flags != SymAlias && (sym->flags & SymMacroParam));
}

// A string equate or macro parameter name in a register's place: its text is
// put in place of the name, as in an expression, and read as the register.
std::uint32_t substituted_register(const std::uint8_t** p) {
  Symbol* reg;
  const std::uint8_t* end = compile_expr_or_register(*p, &reg);
  if (!reg) error_and_recover("Illegal register");
  return checked_number(reg, end, p);
}

}  // namespace

std::uint32_t parse_register(const std::uint8_t** p) {
  if (**p == 0) err_end_of_line();
  const std::uint8_t* end;
  const Symbol* sym = named_symbol(*p, &end);
  if (sym && stands_for_text(sym)) return substituted_register(p);
  if (!sym || !is_register(sym)) error_and_recover("Illegal register");
  return checked_number(sym, end, p);
}

int parse_register_or_expression(const std::uint8_t** p, OperandValue* value) {
  if (**p == 0) err_end_of_line();
  const std::uint8_t* end;
  const Symbol* sym = named_symbol(*p, &end);
  if (sym && is_register(sym)) return static_cast<int>(checked_number(sym, end, p));
  Symbol* reg;
  end = compile_expr_or_register(*p, &reg);
  if (reg) return static_cast<int>(checked_number(reg, end, p));
  *p = end;
  const ExprState& e = symbols_state().expr;
  *value = {e.known, e.value};
  return -1;
}

void parse_register_at(ArmInstruction& in, int bit) { in.word |= parse_register(&in.p) << bit; }

void parse_registers_at(ArmInstruction& in, const int* bits, int count) {
  for (int i = 0; i < count; ++i) {
    if (i) expect_comma(&in.p);
    parse_register_at(in, bits[i]);
  }
}

std::uint32_t parse_register_list(const std::uint8_t** p) {
  if (!opens_list(**p)) list_error();
  ++*p;
  std::uint32_t mask = 0;
  for (;;) {
    const std::uint32_t first = parse_register(p);
    std::uint32_t last = first;
    if (skip_char(p, '-')) last = parse_register(p);
    if (last < first) list_error();
    mask |= register_range(first, last);
    const std::uint8_t c = **p;
    if (c == 0) list_error();
    ++*p;
    if (closes_list(c)) return mask;
    if (!separates_list(c)) list_error();
  }
}

}  // namespace pkt
