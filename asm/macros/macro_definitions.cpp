// Macro definitions: 'macro' with its header and captured body, 'macros' with
// its one line, 'purge', and 'endm' met outside a definition.
#include "core/diag.h"
#include "input/input_state.h"
#include "input/lexical.h"
#include "input/line_reader.h"
#include "input/tokens.h"
#include "macros/capture.h"
#include "macros/macro_bodies.h"
#include "macros/macro_handlers.h"
#include "symbols/labels.h"
#include "symbols/symbol_table.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

// A short macro's count starts so high that it never reaches zero.
constexpr std::uint32_t ShortMacroUses = 1u << 31;
constexpr const char* MacroConstruct = "macro";

[[noreturn]] void illegal_parameter() { error_and_recover("Illegal name for macro parameter"); }

[[noreturn]] void cannot_purge(const Symbol* sym) {
  set_arg_symbol(0, sym);
  error_and_recover("Old version of %n cannot be purged");
}

// The symbol a definition gives its body: the statement's label, or, when it
// names a macro already, a new symbol of that name once the old one is purged.
Symbol* definition_symbol() {
  Symbol* label = require_label();
  if (symbols_state().label.state != LabelState::Existing) {
    undefine_new_label(label);
    return label;
  }
  if (is_short_macro(label)) cannot_purge(label);
  if (!is_macro(label)) err_multiply_defined(label);
  purge_macro(label);
  accept_label();
  return create(label->name_view());
}

// The next line of a definition: the end of all input is fatal at `at`.
void next_definition_line(bool raw, TextPosition at) {
  if (raw ? fetch_line_raw() : fetch_line()) return;
  go_to_position(at);
  fatal_unfinished_construct(MacroConstruct);
}

// The header: an optional '*' (with its comma), then parameter names separated by
// commas, stored at the start of the CaptureBuffer followed by a zero byte. An
// operand field that ends in a comma goes on with the next line's text.
std::size_t read_header(const std::uint8_t* p, TextPosition at) {
  std::uint8_t* out = macros_state().capture;
  std::size_t n = 0;
  auto put = [&](std::uint8_t c) {
    if (n + 1 >= CaptureBufferSize) fatal_error("Replicated text too big");
    out[n++] = c;
  };
  bool name_due = false;
  if (*p == '*' && (p[1] == ',' || p[1] == 0))
    put(*p++);
  else
    name_due = *p != 0;
  while (*p || name_due) {
    if (name_due) {
      if (!starts_name(*p)) illegal_parameter();
      if (scan_name(p) - p > static_cast<std::ptrdiff_t>(MaxNameLength)) error_and_recover("Name too long");
      while (continues_name(*p)) put(*p++);
    }
    if (*p == 0) break;
    if (*p != ',') illegal_parameter();
    put(*p++);
    if (*p == 0) {
      next_definition_line(false, at);
      p = input_state().line_buffer;
      while (*p == ' ') ++p;
    }
    name_due = true;
  }
  put(0);
  return n;
}

void define(Symbol* sym, std::uint32_t kind, std::size_t used, std::uint32_t uses) {
  sym->value = reinterpret_cast<std::intptr_t>(store_body(used, uses));
  sym->aux = nullptr;
  sym->flags = kind;
  if (kind == SymShortMacro) ++macros_state().short_macros;
}

}  // namespace

void directive_macro(const std::uint8_t* p) {
  Symbol* sym = definition_symbol();
  const TextPosition at = current_position();
  std::size_t used = read_header(p, at);
  used = capture_body(ConstructKind::Endm, at, used, false);
  if (used) define(sym, SymMacro, used, 1);
}

void directive_macros(const std::uint8_t* p) {
  Symbol* sym = definition_symbol();
  const TextPosition at = current_position();
  std::size_t used = read_header(p, at);
  next_definition_line(true, at);
  if (input_state().line_buffer[0] != ' ') error_and_recover("Short macros may not contain labels");
  used = finish_capture(capture_line(used));
  define(sym, SymShortMacro, used, ShortMacroUses);
}

void directive_purge(const std::uint8_t* p) {
  if (!starts_name(*p)) error_and_recover("Purge must specify a macro name");
  Symbol* sym = lookup(p);
  if (!sym || !is_defined(sym)) error_and_recover("Cannot purge - name was never defined");
  if (!is_macro(sym)) cannot_purge(sym);
  expect_end(scan_name(p));
  purge_macro(sym);
}

void directive_endm(const std::uint8_t*) { error_and_recover("endm is illegal outside a macro definition"); }

}  // namespace pkt
