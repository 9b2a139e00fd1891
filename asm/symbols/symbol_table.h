// The symbol table: one hash table of 8192 buckets for names plus 20 buckets for
// local labels (16 inside a module, 4 outside), the label rules, local-label
// scopes and module scope, and the sweeps other parts make over the table.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "symbols/name_index.h"
#include "symbols/short_names.h"
#include "symbols/symbol.h"

namespace pkt {

// SymbolFlags.
enum : std::uint32_t {
  SymAbsolute = 0x1,
  SymRelocatable = 0x2,
  SymRedefinable = 0x4,
  SymMacro = 0x8,
  SymText = 0x10,  // alone: string equate; with SymBuiltin: deferred equate
  SymEquated = 0x20,
  SymXref = 0x40,
  SymXdef = 0x80,
  SymBuiltin = 0x100,
  SymGroup = 0x200,
  SymMacroParam = 0x400,
  SymShortMacro = 0x800,
  SymSection = 0x1000,
  SymWordGroup = 0x2000,
  SymRegister = 0x4000,
  SymRegister2 = 0x8000,
  SymAlias = 0xFFFFFFFFu,
  SymDefinedMask = 0xDF3F,  // any of these bits: the symbol is defined
  SymValueMask = 0x27,      // any of these bits: an expression can use its value
  SymDeferred = SymText | SymBuiltin,
  // What a symbol keeps when an equate gives it its value: the high half and
  // the export, import and word-group marks.
  SymKeptByEquate = 0xFFFF0000u | SymWordGroup | SymXdef | SymXref,
  SymDateValue = 0x121,
};

inline constexpr std::size_t NameBuckets = 8192;
inline constexpr std::size_t ModuleLocalBuckets = 16;
inline constexpr std::size_t OutsideLocalBuckets = 4;
inline constexpr std::size_t ModuleLocalBase = NameBuckets;
inline constexpr std::size_t OutsideLocalBase = ModuleLocalBase + ModuleLocalBuckets;
inline constexpr std::size_t BucketCount = OutsideLocalBase + OutsideLocalBuckets;
inline constexpr std::size_t MaxNameLength = 255;

struct ModuleFrame {
  Symbol* buckets[ModuleLocalBuckets];
  int file;  // position of the enclosing module's 'module' line
  std::int32_t line;
};

struct SymbolTableState {
  Symbol* buckets[BucketCount] = {};
  // The last symbol of each name bucket, and the index that finds a name in
  // the name buckets without walking them (local labels are not in it: their
  // few buckets are emptied with every scope).
  Symbol* tails[NameBuckets] = {};
  NameIndex names;
  ShortNameCache short_names;  // answers for the shortest names, kept in step with the index
  Symbol* saved_locals[OutsideLocalBuckets] = {};  // outside-module local buckets while a label is processed
  bool locals_saved = false;                       // saved_locals holds a closed scope
  std::vector<ModuleFrame> modules;
  std::int32_t module_depth = 0;
  int module_file = -1;  // position of the open module's 'module' line
  std::int32_t module_line = 0;
  std::vector<Symbol*> retired_locals;  // chains handed to the symbol file
  // The local date and time the prelude's date symbols take (read once, at the first).
  bool date_taken = false;
  std::int32_t date_values[7] = {};  // weekday, years since 1900, month, day, hours, minutes, seconds
};

struct NameHash {
  std::size_t bucket;
  std::size_t length;   // bytes in the name (may exceed 255: the caller rejects it)
  std::uint32_t value;  // the hash itself, before it picks a bucket
};

// Hash of the name starting at p (it ends at the first character that cannot continue a name).
NameHash hash_name(const std::uint8_t* p);
NameHash hash_name(std::string_view name);

// Names longer than MaxNameLength are never stored: lookup finds nothing for
// them, and find_or_create and create reject them with "Name too long".

// Finds the first symbol of that name (an alias is followed once); nullptr when none.
Symbol* lookup(const std::uint8_t* p);
Symbol* lookup(std::string_view name);
// The existing symbol, or a new undefined one appended to its bucket.
Symbol* find_or_create(const std::uint8_t* p);
Symbol* find_or_create(std::string_view name);
// A new symbol at the head of its bucket, hiding older ones of the same name.
Symbol* create(const std::uint8_t* p);
Symbol* create(std::string_view name);
// Unlinks the first symbol of that name; frees its text and, unless it is a
// label, value, macro or short macro, the symbol itself. False when none.
bool remove(std::string_view name);
// Unlinks and frees the first symbol of that name. False when none.
bool remove_and_free(std::string_view name);
// Unlinks the first symbol of that name without freeing it. False when none.
bool unlink(std::string_view name);
// Moves the chains of the given local buckets to the retired list for the symbol file.
void retire_locals(Symbol** buckets, std::size_t count);

// Releases the text or stored expression a symbol owns (bit SymText).
void free_symbol_text(Symbol* sym);
// Makes sym a string equate (flags exactly SymText) holding a copy of text plus a
// terminating zero in a pool block that records its own size, so the text may
// hold zero bytes (a {} list: elements each followed by a zero, token 134
// between them, 135 after the last). The old text of a string equate is
// released. Call it on an undefined symbol or a string equate, with its flags
// as they are (the old kind decides what is released).
void set_symbol_text(Symbol* sym, std::string_view text);
// The bytes from the symbol's current text position to the end of its text block.
std::string_view symbol_text_block(const Symbol* sym);
inline const char* symbol_text(const Symbol* sym) { return reinterpret_cast<const char*>(sym->value); }

inline bool is_defined(const Symbol* s) { return s->flags & SymDefinedMask; }
inline bool has_value(const Symbol* s) { return s->flags & SymValueMask; }
inline bool is_string_equate(const Symbol* s) { return s->flags == SymText; }
inline bool is_register(const Symbol* s) {
  return s->flags != SymAlias && (s->flags & (SymRegister | SymRegister2));
}

// Calls f for every symbol in buckets 0 to 8191, bucket by bucket, each chain
// from its head (f may unlink the symbol it is given).
void sweep_symbols(const std::function<void(Symbol*)>& f);

}  // namespace pkt
