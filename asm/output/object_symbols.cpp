// Imported, exported and local symbol records of the linkable object file.
#include "output/object_symbols.h"

#include "core/core_state.h"
#include "core/diag.h"
#include "core/ext_numbers.h"
#include "output/object_bytes.h"
#include "output/object_format.h"
#include "output/object_records.h"
#include "sections/sections.h"
#include "symbols/symbol_table.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

// Flags of a symbol that has a value of its own here, which an import must not have.
constexpr std::uint32_t OwnValue = SymAbsolute | SymRedefinable | SymEquated;

// All bits of SymDeferred must be set; a symbol that carries just some of them does not count as
// deferred.
bool is_deferred(const Symbol* s) { return (s->flags & SymDeferred) == SymDeferred; }

// Reads aux as a section only under SymRelocatable; the null result tells callers that the value
// belongs to no section.
const Section* section_of(const Symbol* s) {
  return (s->flags & SymRelocatable) ? static_cast<const Section*>(s->aux) : nullptr;
}

void report(const char* message, const Symbol* s) {
  set_arg_symbol(0, s);
  report_error(message);
}

// Each record is built from the start of the one shared buffer and put out before the next begins,
// so a record must not be held across calls.
class SymbolRecords {
 public:
  explicit SymbolRecords(host::File* f) : file_(f) {}

  // The order of the tests decides: a symbol flagged both SymXref and SymXdef is treated as an
  // import, and an equate with either flag passes the /w filter, so import() can still report the
  // clash.
  void symbol(const Symbol* s, bool local_list) {
    const std::uint32_t f = s->flags;
    if (f == SymAlias) return;
    const bool imported = f & SymXref;
    const bool exported = f & SymXdef;
    if ((f & SymEquated) && !imported && !exported && !core_state().settings.equates_to_output) return;
    // An export whose value still waits for an import cannot be given a value here.
    if (exported && !imported && is_deferred(s)) return report("XDEF'd symbol %n not defined", s);
    if (f & SymBuiltin) return;
    if (imported) return import(s);
    if (exported) return export_symbol(s);
    if (core_state().settings.global_to_object) local(s, local_list ? ObjLocalLabel : ObjLocalSymbol);
  }

 private:
  host::File* file_;
  std::uint8_t record_[SmallRecordSize] = {};

  void import(const Symbol* s) {
    if (s->flags & OwnValue) return report("XREF'd symbol %n is defined in this program", s);
    ObjectBytes out(record_, sizeof record_);
    out.u8(ObjImport);
    out.u16(s->ext_number);
    out.name(s->name_view());
    put_object(file_, out.data(), out.size());
  }

  void export_symbol(const Symbol* s) {
    if (!is_defined(s)) return report("XDEF'd symbol %n not defined", s);
    const Section* sec = section_of(s);
    ObjectBytes out(record_, sizeof record_);
    out.u8(ObjExport);
    out.u16(s->ext_number);
    // Section number 0 marks an exported value that lies in no section.
    out.u16(sec ? sec->ext_number : std::uint16_t{0});
    // The cast keeps the bit pattern: -1 goes out as 0xFFFFFFFF.
    out.u32(static_cast<std::uint32_t>(s->value));
    out.name(s->name_view());
    put_object(file_, out.data(), out.size());
  }

  // The section is tested first, so a relocatable equate is recorded under its own section and not
  // under ObjEquateSection. A symbol that fits none of the cases gets no record and no error.
  void local(const Symbol* s, std::uint8_t code) {
    std::uint16_t section;
    if (const Section* sec = section_of(s))
      section = sec->ext_number;
    else if (s->flags & SymEquated)
      section = ObjEquateSection;
    else if (s->flags & (SymAbsolute | SymRedefinable))
      section = ObjAbsoluteSection;
    else
      return;
    ObjectBytes out(record_, sizeof record_);
    out.u8(code);
    out.u16(section);
    out.u32(static_cast<std::uint32_t>(s->value));
    out.name(s->name_view());
    put_object(file_, out.data(), out.size());
  }
};

}  // namespace

void import_undefined_symbols() {
  sweep_symbols([](Symbol* s) {
    if (s->flags == SymAlias || is_defined(s) || (s->flags & SymXref)) return;
    s->flags |= SymXref;
    // Zero means not yet numbered; a number already taken is kept, and the sweep order fixes the
    // new ones.
    if (s->ext_number == 0) s->ext_number = take_ext_number();
  });
}

// Retired labels hang in chains joined by link, outside the table sweep, and pass true to be
// written as ObjLocalLabel.
void object_symbols(host::File* f) {
  SymbolRecords records(f);
  sweep_symbols([&](Symbol* s) { records.symbol(s, false); });
  for (const Symbol* chain : symbols_state().table.retired_locals)
    for (const Symbol* s = chain; s; s = s->link) records.symbol(s, true);
}

}  // namespace pkt
