// The symbol table: the name hash, lookup, creation and deletion of symbols in
// the fixed bucket array (names found through the name index, local labels by
// walking their bucket), the text blocks string equates own, and the sweep over
// the name buckets.
#include "symbols/symbol_table.h"

#include <cstring>

#include "core/core_state.h"
#include "input/lexical.h"
#include "symbols/expr.h"
#include "symbols/name_bytes.h"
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
  return s->name_len == name.size() && same_name_bytes(s->name, name.data(), name.size());
}

SymbolTableState& table() { return symbols_state().table; }

std::size_t bucket_of(std::string_view name) { return hash_bytes(bytes_of(name), name.size()).bucket; }

// Local labels live in their own few buckets, outside the name index.
bool is_local(std::string_view name) {
  return !name.empty() && static_cast<std::uint8_t>(name[0]) == core_state().opts.local_char;
}

// The link that points at the first local label of that name, or the empty
// link at the end of its bucket when there is none.
Symbol** local_link(std::string_view name) {
  Symbol** link = &table().buckets[bucket_of(name)];
  while (*link && !same_name(*link, name)) link = &(*link)->link;
  return link;
}

Symbol* indexed_first(std::string_view name) {
  const NameIndex::Entry* e = table().names.find(name);
  return e ? e->first : nullptr;
}

// The first symbol of that name in its bucket (an alias as it is), or nullptr.
Symbol* first_of(std::string_view name) {
  if (is_local(name)) return *local_link(name);
  if (!ShortNameCache::fits(name)) return indexed_first(name);
  const std::uint32_t key = ShortNameCache::key_of(name);
  ShortNameCache::Slot& slot = table().short_names.slot(key);
  if (slot.key != key) slot = {key, indexed_first(name)};
  return slot.first;
}

// Appends a symbol whose name has none in the table yet to the end of its
// name bucket (a local label is linked where its search ended).
void append(Symbol* s) {
  const std::string_view name = s->name_view();
  const std::size_t b = bucket_of(name);
  Symbol*& tail = table().tails[b];
  (tail ? tail->link : table().buckets[b]) = s;
  tail = s;
  table().names.add(s);
  table().short_names.forget(name);
}

// Puts a symbol at the head of its bucket, before any older one of its name.
void push_front(Symbol* s) {
  const std::string_view name = s->name_view();
  const std::size_t b = bucket_of(name);
  Symbol*& head = table().buckets[b];
  s->link = head;
  head = s;
  if (b >= NameBuckets) return;
  table().short_names.forget(name);
  if (!table().tails[b]) table().tails[b] = s;
  NameIndex::Entry& e = table().names.entry_for(s);
  e.first = s;
  ++e.count;
}

Symbol* unlink_local(std::string_view name) {
  Symbol** link = local_link(name);
  Symbol* s = *link;
  if (s) {
    *link = s->link;
    s->link = nullptr;
  }
  return s;
}

// Unlinks the first symbol of a name from its name bucket; the index goes on
// to the next symbol of that name, if any.
Symbol* unlink_named(std::string_view name) {
  NameIndex::Entry* e = table().names.find(name);
  if (!e) return nullptr;
  table().short_names.forget(name);
  Symbol* s = e->first;
  const std::size_t b = bucket_of(name);
  Symbol* before = nullptr;
  Symbol** link = &table().buckets[b];
  for (; *link != s; link = &(*link)->link) before = *link;
  *link = s->link;
  if (table().tails[b] == s) table().tails[b] = before;
  if (--e->count == 0) {
    table().names.erase(e);
  } else {
    Symbol* next = s->link;
    while (!same_name(next, name)) next = next->link;
    e->first = next;
  }
  s->link = nullptr;
  return s;
}

Symbol* unlink_first(std::string_view name) {
  return is_local(name) ? unlink_local(name) : unlink_named(name);
}

Symbol* follow_alias(Symbol* s) {
  return s && s->flags == SymAlias ? reinterpret_cast<Symbol*>(s->value) : s;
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

}  // namespace

NameHash hash_name(const std::uint8_t* p) {
  std::string_view name = name_at(p);
  return hash_bytes(p, name.size());
}

NameHash hash_name(std::string_view name) { return hash_bytes(bytes_of(name), name.size()); }

Symbol* lookup(std::string_view name) {
  if (name.empty() || name.size() > MaxNameLength) return nullptr;
  return follow_alias(first_of(name));
}

Symbol* lookup(const std::uint8_t* p) { return lookup(name_at(p)); }

Symbol* find_or_create(std::string_view name) {
  if (name.size() > MaxNameLength) error_and_recover("Name too long");
  if (is_local(name)) {
    // The link found is where a new local label goes: the end of its bucket.
    Symbol** link = local_link(name);
    if (*link) return follow_alias(*link);
    return *link = new_symbol(name);
  }
  if (Symbol* s = first_of(name)) return follow_alias(s);
  Symbol* s = new_symbol(name);
  append(s);
  return s;
}

Symbol* find_or_create(const std::uint8_t* p) { return find_or_create(name_at(p)); }

Symbol* create(std::string_view name) {
  Symbol* s = new_symbol(name);
  push_front(s);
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
