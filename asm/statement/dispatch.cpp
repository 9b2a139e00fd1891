// process_statement: the label field, then the opcode field tried in order as an
// instruction, a directive, a macro or short macro, and once more in lower case.
#include <string_view>

#include "arm/instruction_match.h"
#include "core/core_state.h"
#include "core/diag.h"
#include "input/input_state.h"
#include "input/lexical.h"
#include "macros/conditionals.h"
#include "macros/macro_calls.h"
#include "sections/sections.h"
#include "statement/directive_table.h"
#include "statement/keyword.h"
#include "statement/statement.h"
#include "statement/statement_state.h"
#include "symbols/builtins.h"
#include "symbols/expr.h"
#include "symbols/labels.h"
#include "symbols/symbol_table.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

constexpr int ShortMacroLimit = 100;

// The label field starting at p; returns the opcode field.
const std::uint8_t* label_field(const std::uint8_t* p) {
  StatementLabel& label = symbols_state().label;
  if (*p == ' ') return p + 1;
  if (*p == 0) return p;
  if (*p == '=') return case_option_line(p);
  bool local = is_local_name(p);
  if (!local && !starts_name(*p)) error_and_recover("Illegal label");
  if (!local && !module_open()) {
    close_local_scope();
    label.closed_scope = true;
  }
  define_statement_label(p);
  p = scan_name(p);
  if (*p == ':') ++p;
  if (*p == ' ') ++p;
  return p;
}

// A directive that names its label (an equate, a macro) does not start a new
// local-label scope unless option d asks for it.
void keep_scope_for_label() {
  StatementLabel& label = symbols_state().label;
  if (!label.closed_scope || core_state().opts.d) return;
  reopen_local_scope();
  label.closed_scope = false;
}

// An instruction, a prelude definition or a directive; true when the opcode
// field was one of them and the statement has been assembled.
bool run_keyword(const std::uint8_t* op) {
  std::uint8_t c = *op;
  if (c >= 'a' && c <= 'z' && match_instruction(op)) return true;
  if (is_prelude_token(c) && prelude_statement(op, symbols_state().label)) return true;
  const std::uint8_t* operands;
  const Directive* d = match_directive(op, &operands);
  if (!d) return false;
  if (d->names_label && symbols_state().label.symbol) keep_scope_for_label();
  d->run(operands);
  return true;
}

// The end of a macro name (op starts a name): the first '.' after its first
// character, or the first character that cannot continue a name.
const std::uint8_t* macro_name_end(const std::uint8_t* op) {
  const std::uint8_t* p = op + 1;
  while (continues_name(*p) && *p != '.') ++p;
  return p;
}

enum class Lookup { Done, Relabel, Expanded, NotFound };

// The macro lookup of an opcode field that starts a name. Relabel: the opcode field is a label after leading
// blanks; Expanded: a short macro was expanded in place and *op is the new opcode field.
Lookup macro_lookup(const std::uint8_t** op) {
  StatementState& st = statement_state();
  if (st.short_macro_expansions >= ShortMacroLimit) err_opcode_not_recognised();
  const std::uint8_t* end = macro_name_end(*op);
  if (*end == ':') {
    if (symbols_state().label.state != LabelState::None) error_and_recover("more than one label specified");
    return Lookup::Relabel;
  }
  Symbol* sym =
      lookup(std::string_view(reinterpret_cast<const char*>(*op), static_cast<std::size_t>(end - *op)));
  if (!sym || sym->flags == SymAlias) return Lookup::NotFound;
  if (sym->flags & SymMacro) {
    call_macro(sym, end);
    return Lookup::Done;
  }
  if (!(sym->flags & SymShortMacro)) return Lookup::NotFound;
  if (!input_state().line_from_file)
    error_and_recover("Short macro calls in loops/macros must be defined before loop/macro");
  ++st.short_macro_expansions;
  *op = expand_short_macro(sym, *op);
  return Lookup::Expanded;
}

// The lower-case retry: folds A to Z in the opcode field; false when it has none.
bool fold_opcode(std::uint8_t* op) {
  bool folded = false;
  for (std::uint8_t* p = op; *p && *p != ' '; ++p) {
    if (*p < 'A' || *p > 'Z') continue;
    *p = static_cast<std::uint8_t>(*p - 'A' + 'a');
    folded = true;
  }
  return folded;
}

void run_statement(const std::uint8_t* line) {
  StatementState& st = statement_state();
  const std::uint8_t* op = label_field(line);
  for (;;) {
    st.opcode = op;
    if (*op == 0 || run_keyword(op)) return;
    // Only a name can be a macro or a label after leading blanks; anything
    // else goes straight to the lower-case retry.
    const Lookup found = starts_name(*op) ? macro_lookup(&op) : Lookup::NotFound;
    switch (found) {
      case Lookup::Done: return;
      case Lookup::Relabel: op = label_field(op); continue;
      case Lookup::Expanded: continue;
      case Lookup::NotFound: break;
    }
    if (!fold_opcode(const_cast<std::uint8_t*>(op))) err_opcode_not_recognised();
  }
}

// Once the statement is over, however it ended, the local labels of the scope
// its label closed are retired or forgotten.
struct ScopeEnd {
  ~ScopeEnd() {
    if (symbols_state().label.closed_scope) end_local_scope();
  }
};

void process_line() {
  statement_state() = StatementState{};
  symbols_state().label = StatementLabel{};
  LocationState& loc = sections_state().loc;
  loc.start_pc = loc.pc;
  reset_expr_buffer();
  ScopeEnd scope_end;
  run_statement(input_state().line_buffer);
}

}  // namespace

// A statement may leave the next statement's line in the LineBuffer (conditional
// assembly when the line cannot be read again); it is processed at once.
void process_statement() {
  do {
    process_line();
  } while (take_held_line());
}

}  // namespace pkt
