// The equate directives: equ, set and =, equr, alias and disable. Each of the
// label-naming ones gives the statement's label a value or meaning instead of
// the current location.
#include <cstring>
#include <string>
#include <string_view>

#include "core/core_state.h"
#include "core/diag.h"
#include "directives/directive_handlers.h"
#include "input/lexical.h"
#include "input/tokens.h"
#include "output/listing.h"
#include "symbols/expr.h"
#include "symbols/symbol_table.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

bool label_is_new() { return symbols_state().label.state == LabelState::New; }

// The label of an equate-like directive, no longer standing for the location.
Symbol* equate_label() {
  Symbol* label = require_label();
  undefine_new_label(label);
  return label;
}

void give_value(Symbol* sym, std::uint32_t kind, std::int32_t value) {
  sym->flags = (sym->flags & SymKeptByEquate) | kind;
  sym->value = value;
  accept_label();
}

// The section and offset of the last compiled expression when it is exactly
// "offset plus section base"; false otherwise.
bool section_offset(Section** section, std::int32_t* offset) {
  const ExprState& e = symbols_state().expr;
  const std::uint8_t* p = e.buffer + e.start;
  if (e.end - e.start != ConstantItemSize + PointerItemSize + 1) return false;
  if (p[0] != ItemConstant || p[ConstantItemSize] != ItemSectionBase) return false;
  if (p[ConstantItemSize + PointerItemSize] != OpAdd) return false;
  std::memcpy(offset, p + 1, sizeof *offset);
  std::memcpy(section, p + ConstantItemSize + 1, sizeof *section);
  return true;
}

void equate_constant(Symbol* label, std::int32_t value) {
  if (!label_is_new()) {
    if (!(label->flags & SymAbsolute) || static_cast<std::int32_t>(label->value) != value)
      err_multiply_defined(label);
    accept_label();
    return;
  }
  give_value(label, SymAbsolute | (core_state().opts.s ? 0u : std::uint32_t{SymEquated}), value);
}

// A string that is the whole rest of the operand field.
bool whole_string(const std::uint8_t* p) {
  if (!is_string_token(*p)) return false;
  const std::uint8_t* close = p + 1;
  while (*close && *close != *p) ++close;
  return *close && !close[1];
}

// The command-line form name = "text": a string equate.
void command_line_string(Symbol* label, const std::uint8_t* p) {
  if (!label_is_new() && !is_string_equate(label)) err_multiply_defined(label);
  std::string text;
  expect_end(read_string(p, &text));
  set_symbol_text(label, text);
  accept_label();
}

// The operand of alias and disable: a name the table holds, ending the line.
Symbol* command_name(const std::uint8_t* p, std::string_view* name) {
  if (!starts_name(*p)) error_and_recover("Illegal name in command");
  const std::uint8_t* end = scan_name(p);
  *name = {reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p)};
  Symbol* sym = lookup(*name);
  if (!sym) error_and_recover("Undefined name in command");
  expect_end(end);
  return sym;
}

}  // namespace

void directive_equ(const std::uint8_t* p) {
  Symbol* label = equate_label();
  expect_end(compile_expr(p));
  const ExprState& e = symbols_state().expr;
  if (e.known) {
    list_equate_value(e.value);
    return equate_constant(label, e.value);
  }
  if (!label_is_new()) err_multiply_defined(label);
  Section* section;
  std::int32_t offset;
  if (section_offset(&section, &offset)) {
    list_equate_value(offset);
    give_value(label, SymRelocatable, offset);
    label->aux = section;
    return;
  }
  make_deferred(label);
  accept_label();
}

void directive_set(const std::uint8_t* p) {
  Symbol* label = equate_label();
  if (core_state().pos.file < 0 && whole_string(p)) return command_line_string(label, p);
  const std::uint8_t* end;
  std::int32_t value = eval_required(p, &end);
  expect_end(end);
  if (!label_is_new() && !(label->flags & SymRedefinable)) err_multiply_defined(label);
  list_equate_value(value);
  give_value(label, SymRedefinable | SymEquated, value);
}

void directive_equr(const std::uint8_t* p) {
  Symbol* label = equate_label();
  Symbol* reg;
  const std::uint8_t* end = compile_expr_or_register(p, &reg);
  expect_end(end);
  if (!reg && !symbols_state().expr.known) err_must_evaluate();
  std::intptr_t number = reg ? reg->value : symbols_state().expr.value;
  if (!label_is_new()) err_multiply_defined(label);
  label->flags = SymRegister;
  label->value = number;
  label->aux = nullptr;
  accept_label();
}

void directive_alias(const std::uint8_t* p) {
  Symbol* label = equate_label();
  std::string_view name;
  Symbol* target = command_name(p, &name);
  // A name cannot stand for itself (directly or through the alias it names).
  if (target == label) error_and_recover("Undefined name in command");
  if (!label_is_new()) err_multiply_defined(label);
  label->flags = SymAlias;
  label->value = reinterpret_cast<std::intptr_t>(target);
  label->aux = nullptr;
  accept_label();
}

void directive_disable(const std::uint8_t* p) {
  std::string_view name;
  command_name(p, &name);
  unlink(name);
}

}  // namespace pkt
