// The symbol table: the name hash, lookup, creation and deletion of symbols in
// the fixed bucket array, the text blocks string equates own, and the sweep over
// the name buckets.
#include "symbols/symbol_table.h"

#include <cstring>

#include "core/core_state.h"
#include "input/lexical.h"
#include "symbols/expr.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

// A string equate's text lives in a pool block that starts with the block's size.
struct TextBlock {
  std::size_t size;
  char text[1];
};
constexpr std::size_t TextOffset = offsetof(TextBlock, text);

// Adds c into the byte of h at shift (8-bit addition, the carry is lost).
std::uint32_t add_into_byte(std::uint32_t h, std::uint8_t c, int shift) {
  std::uint32_t byte = ((h >> shift) + c) & 0xFF;
  return (h & ~(0xFFu << shift)) | (byte << shift);
}

NameHash hash_bytes(const std::uint8_t* p, std::size_t len) {
  std::uint32_t h = 0;
  for (std::size_t i = 0; i < len; ++i) {
    h = add_into_byte(h, p[i], 8);
    h >>= 1;
    h = add_into_byte(h, p[i], 0);
  }
  std::size_t bucket;
  if (len == 0 || p[0] != core_state().opts.local_char)
    bucket = h & (NameBuckets - 1);
  else if (symbols_state().table.module_depth > 0)
    bucket = ModuleLocalBase + (h & 15);
  else
    bucket = OutsideLocalBase + (h & 3);
  return {bucket, len, h};
}

const std::uint8_t* bytes_of(std::string_view name) {
  return reinterpret_cast<const std::uint8_t*>(name.data());
}

// The name starting at p (empty when no name starts there).
std::string_view name_at(const std::uint8_t* p) {
  return {reinterpret_cast<const char*>(p), static_cast<std::size_t>(scan_name(p) - p)};
}

bool same_name(const Symbol* s, std::string_view name) {
  return s->name_len == name.size() && std::memcmp(s->name, name.data(), name.size()) == 0;
}

// The link that points at the first symbol of that name, or the empty link at the
// end of its bucket when there is none.
Symbol** find_link(std::string_view name) {
  Symbol** link = &symbols_state().table.buckets[hash_bytes(bytes_of(name), name.size()).bucket];
  while (*link && !same_name(*link, name)) link = &(*link)->link;
  return link;
}

Symbol* new_symbol(std::string_view name) {
  if (name.size() > MaxNameLength) error_and_recover("Name too long");
  auto* s = static_cast<Symbol*>(pool_alloc(Symbol::size_for(name.size())));
  s->link = nullptr;
  s->value = 0;
  s->aux = nullptr;
  s->flags = 0;
  s->ext_number = 0;
  s->name_len = static_cast<std::uint8_t>(name.size());
  std::memcpy(s->name, name.data(), name.size());
  return s;
}

void free_symbol(Symbol* s) { pool_free(s, Symbol::size_for(s->name_len)); }

bool owns_text(const Symbol* s) { return s->flags != SymAlias && (s->flags & SymText) && s->aux; }

Symbol* unlink_first(std::string_view name) {
  Symbol** link = find_link(name);
  Symbol* s = *link;
  if (s) {
    *link = s->link;
    s->link = nullptr;
  }
  return s;
}

}  // namespace

NameHash hash_name(const std::uint8_t* p) {
  std::string_view name = name_at(p);
  return hash_bytes(p, name.size());
}

NameHash hash_name(std::string_view name) { return hash_bytes(bytes_of(name), name.size()); }

Symbol* lookup(std::string_view name) {
  if (name.empty() || name.size() > MaxNameLength) return nullptr;
  Symbol* s = *find_link(name);
  if (s && s->flags == SymAlias) s = reinterpret_cast<Symbol*>(s->value);
  return s;
}

Symbol* lookup(const std::uint8_t* p) { return lookup(name_at(p)); }

Symbol* find_or_create(std::string_view name) {
  if (name.size() > MaxNameLength) error_and_recover("Name too long");
  Symbol** link = find_link(name);
  if (Symbol* s = *link) return s->flags == SymAlias ? reinterpret_cast<Symbol*>(s->value) : s;
  *link = new_symbol(name);
  return *link;
}

Symbol* find_or_create(const std::uint8_t* p) { return find_or_create(name_at(p)); }

Symbol* create(std::string_view name) {
  Symbol* s = new_symbol(name);
  Symbol*& head = symbols_state().table.buckets[hash_name(name).bucket];
  s->link = head;
  head = s;
  return s;
}

Symbol* create(const std::uint8_t* p) { return create(name_at(p)); }

bool remove(std::string_view name) {
  Symbol* s = unlink_first(name);
  if (!s) return false;
  if (owns_text(s)) free_symbol_text(s);
  constexpr std::uint32_t kept =
      SymAbsolute | SymRelocatable | SymRedefinable | SymMacro | SymEquated | SymShortMacro;
  if (s->flags != SymAlias && !(s->flags & kept)) free_symbol(s);
  return true;
}

bool remove_and_free(std::string_view name) {
  Symbol* s = unlink_first(name);
  if (!s) return false;
  if (owns_text(s)) free_symbol_text(s);
  free_symbol(s);
  return true;
}

bool unlink(std::string_view name) { return unlink_first(name) != nullptr; }

void retire_locals(Symbol** buckets, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (buckets[i]) symbols_state().table.retired_locals.push_back(buckets[i]);
    buckets[i] = nullptr;
  }
}

void free_symbol_text(Symbol* sym) {
  if (!owns_text(sym)) return;
  if (sym->flags & SymBuiltin) {
    free_stored_expr(static_cast<StoredExpr*>(sym->aux));
  } else {
    auto* block = static_cast<TextBlock*>(sym->aux);
    pool_free(block, block->size);
  }
  sym->aux = nullptr;
  sym->value = 0;
}

void set_symbol_text(Symbol* sym, std::string_view text) {
  if (is_string_equate(sym)) free_symbol_text(sym);
  std::size_t size = TextOffset + text.size() + 1;
  auto* block = static_cast<TextBlock*>(pool_alloc(size));
  block->size = size;
  std::memcpy(block->text, text.data(), text.size());
  block->text[text.size()] = '\0';
  sym->flags = SymText;
  sym->aux = block;
  sym->value = reinterpret_cast<std::intptr_t>(block->text);
}

std::string_view symbol_text_block(const Symbol* sym) {
  if (!is_string_equate(sym) || !sym->aux) return {};
  const auto* block = static_cast<const TextBlock*>(sym->aux);
  const char* at = symbol_text(sym);
  const char* end = reinterpret_cast<const char*>(block) + block->size;
  return {at, static_cast<std::size_t>(end - at)};
}

void sweep_symbols(const std::function<void(Symbol*)>& f) {
  Symbol** buckets = symbols_state().table.buckets;
  for (std::size_t b = 0; b < NameBuckets; ++b) {
    for (Symbol* s = buckets[b]; s;) {
      Symbol* next = s->link;
      f(s);
      s = next;
    }
  }
}

}  // namespace pkt
