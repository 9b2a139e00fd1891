// Operand readers shared by the directives.
#include "directives/operands.h"

#include "shell/diag.h"
#include "shell/state.h"
#include "symbols/expr.h"
#include "symbols/symbol_table.h"

namespace pkt {

// Helpers for reading a directive's operands and handling its label; the label helpers depend on
// the label state kept in the current statement.
void expect_end(const std::uint8_t* p) {
  if (*p) err_chars_at_end();
}

const std::uint8_t* read_string(const std::uint8_t* p, std::string* text) {
  std::uint8_t token = *p++;
  text->clear();
  while (*p && *p != token) text->push_back(static_cast<char>(*p++));
  // An unclosed string leaves the result on the terminating zero, still inside the line.
  return *p ? p + 1 : p;
}

Symbol* require_label() {
  Symbol* label = state().stmt.label;
  if (!label) err_need_label();
  return label;
}

void accept_label() {
  StatementState& st = state().stmt;
  if (st.label_state == LabelState::Existing) st.label_state = LabelState::New;
}

void undefine_new_label(Symbol* label) {
  // An Existing label keeps its value and flags unless accept_label has first turned its state to
  // New.
  if (state().stmt.label_state != LabelState::New) return;
  label->flags &= ~(SymAbsolute | SymRelocatable | SymWordGroup);
  label->value = 0;
  label->aux = nullptr;
}

void make_string_equate(Symbol* sym, const std::string& text) {
  if (is_string_equate(sym)) free_symbol_text(sym);
  set_symbol_text(sym, text);
  sym->flags = SymText;
}

}  // namespace pkt
