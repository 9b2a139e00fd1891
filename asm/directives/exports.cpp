// The export and import lists of linkable output: xdef, xref and global. Each
// name listed gets its number in the one external numbering.
#include "core/core_state.h"
#include "core/diag.h"
#include "core/ext_numbers.h"
#include "directives/directive_handlers.h"
#include "input/lexical.h"
#include "input/tokens.h"
#include "sections/sections.h"
#include "symbols/labels.h"
#include "symbols/symbol_table.h"

namespace pkt {

namespace {

enum class ListKind { Xdef, Xref, Global };

// Kinds of symbol that cannot be seen by other modules.
constexpr std::uint32_t LocalKinds = SymMacro | SymShortMacro | SymBuiltin | SymSection | SymGroup |
                                     SymRegister | SymRegister2 | SymMacroParam;

bool crosses_modules(const Symbol* sym) { return !(sym->flags & LocalKinds) && !is_string_equate(sym); }

[[noreturn]] void err_already(const Symbol* sym) {
  set_arg_symbol(0, sym);
  error_and_recover("Symbol '%n' is already xdef'f/xref'd");
}

// An import, or a global name not defined yet: with option x it is taken to lie
// at offset 0 of the current section, as a label there (outside every section
// there is nothing to assume).
void import(Symbol* sym) {
  bool defined = is_defined(sym);
  sym->flags |= SymXref;
  Section* section = sections_state().loc.section;
  if (defined || !core_state().opts.x || !section) return;
  sym->flags |= SymRelocatable;
  sym->aux = section;
  sym->value = 0;
}

// A symbol listed again keeps the number it was given first.
void number(Symbol* sym) {
  if (sym->ext_number == 0) sym->ext_number = take_ext_number();
}

void declare(Symbol* sym, ListKind kind) {
  std::uint32_t f = sym->flags;
  switch (kind) {
    case ListKind::Xdef:
      if (f & SymXref) err_already(sym);
      sym->flags |= SymXdef;
      break;
    case ListKind::Xref:
      if (f & SymXdef) err_already(sym);
      import(sym);
      break;
    case ListKind::Global:
      if (f & (SymXdef | SymXref)) err_already(sym);
      if (!is_defined(sym)) import(sym);
      sym->flags |= SymXdef;
      break;
  }
  number(sym);
}

void name_list(const std::uint8_t* p, ListKind kind) {
  if (!core_state().settings.linkable)
    error_and_recover("xdef/xref can only be used when producing linkable output");
  for (;;) {
    if (is_local_name(p)) error_and_recover("Local symbols cannot be xdef'd/xref'd");
    if (!starts_name(*p)) error_and_recover("Illegal name in xdef/xref list");
    Symbol* sym = find_or_create(p);
    if (!crosses_modules(sym)) {
      set_arg_symbol(0, sym);
      error_and_recover("Symbol '%n' cannot be xdef'f/xref'd");
    }
    declare(sym, kind);
    p = scan_name(p);
    if (*p == 0) return;
    if (*p++ != ',') error_and_recover("Missing comma in xdef/xref list");
  }
}

}  // namespace

void directive_xdef(const std::uint8_t* p) { name_list(p, ListKind::Xdef); }
void directive_xref(const std::uint8_t* p) { name_list(p, ListKind::Xref); }
void directive_global(const std::uint8_t* p) { name_list(p, ListKind::Global); }

}  // namespace pkt
