// Macro bodies in the pool, their reference counts, and purging a definition.
#include "macros/macro_bodies.h"

#include <cstring>

#include "core/mempool.h"
#include "symbols/symbol_table.h"

namespace pkt {

// A macro symbol's value holds the address of its pooled body: a zero-terminated header, then the
// lines. store_body copies both from the capture buffer; purge_macro detaches the body before
// dropping one use.
bool is_macro(const Symbol* sym) { return sym->flags != SymAlias && (sym->flags & SymMacro); }

bool is_short_macro(const Symbol* sym) { return sym->flags != SymAlias && (sym->flags & SymShortMacro); }

MacroBody* body_of(const Symbol* macro) { return reinterpret_cast<MacroBody*>(macro->value); }

const std::uint8_t* body_header(const MacroBody* body) { return body->text; }

const std::uint8_t* body_lines(const MacroBody* body) {
  return body->text + std::strlen(reinterpret_cast<const char*>(body->text)) + 1;
}

MacroBody* store_body(std::size_t used, std::uint32_t uses) {
  const std::size_t size = offsetof(MacroBody, text) + used;
  auto* body = static_cast<MacroBody*>(pool_alloc(size));
  // Kept because pool_free must be given the block's size again at release.
  body->size = size;
  body->uses = uses;
  std::memcpy(body->text, macros_state().capture, used);
  return body;
}

void release_body(MacroBody* body) {
  if (body && --body->uses == 0) pool_free(body, body->size);
}

void purge_macro(Symbol* macro) {
  // Read before value is cleared below, which would lose the body's address.
  MacroBody* body = body_of(macro);
  const std::string_view name = macro->name_view();
  // Another symbol found under the same name keeps its table entry.
  if (lookup(name) == macro) unlink(name);
  macro->flags = 0;
  macro->value = 0;
  macro->aux = nullptr;
  release_body(body);
}

}  // namespace pkt
