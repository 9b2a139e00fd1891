// The symbol file: its header, the debug records the second pass hands on, and
// the symbol records written after it, all through one write buffer.
#include "output/symbol_file.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/diag.h"
#include "emit/record_reader.h"
#include "host/host.h"
#include "output/output_files.h"
#include "output/output_state.h"
#include "sections/sections.h"
#include "symbols/symbol_table.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

constexpr std::uint8_t MndHeader[] = {'M', 'N', 'D', 1, 0, 0, 0, 0};
constexpr long UnitField = 4;
constexpr std::size_t BufferSize = 65536;
constexpr std::size_t MaxRecordSize = 4 + 1 + 4 + 1 + 255;

// Debug record kinds.
enum : std::uint8_t {
  KindInstructionSet = 0x08,
  KindNextLine = 0x80,
  KindSmallStep = 0x82,
  KindStep = 0x84,
  KindSetLine = 0x86,
  KindFile = 0x88,
  KindBlockEnd = 0x8A,
};
constexpr std::int32_t SmallStepLimit = 256;
constexpr std::int32_t StepLimit = 65536;

// Symbol record types.
enum : std::uint8_t { TypeEquate = 1, TypeLabel = 2, TypeLocalList = 4 };

// Bytes for the symbol file, written out in large pieces. The file is created
// with its header at the first write; when it cannot be, that is reported once
// and nothing more is written.
class SymbolFileBuffer {
 public:
  SymbolFileBuffer() { bytes_.reserve(BufferSize); }

  void u8(std::uint8_t v) { bytes_.push_back(v); }
  void u16(std::uint16_t v) { le(v, 2); }
  void u32(std::uint32_t v) { le(v, 4); }
  void name(std::string_view n) {
    n = n.substr(0, MaxNameLength);
    u8(static_cast<std::uint8_t>(n.size()));
    bytes_.insert(bytes_.end(), n.begin(), n.end());
  }
  // Makes room for one more record.
  void room() {
    if (bytes_.size() + MaxRecordSize > BufferSize) flush();
  }
  // Writes out what is buffered; false when the file could not be created.
  bool flush() {
    if (!open()) return false;
    if (!bytes_.empty()) write_output(output_state().symbol_file.handle, bytes_.data(), bytes_.size());
    bytes_.clear();
    return true;
  }

 private:
  void le(std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  bool open() {
    OutputFile& f = output_state().symbol_file;
    if (f.handle) return true;
    if (failed_) return false;
    const std::string& name = core_state().settings.symbol;
    f.handle = host::open_write(name);
    if (!f.handle) {
      failed_ = true;
      set_arg_text(0, name.c_str());
      report_error("Could not open file '%s'");
      return false;
    }
    f.name = name;
    write_output(f.handle, MndHeader, sizeof MndHeader);
    return true;
  }

  std::vector<std::uint8_t> bytes_;
  bool failed_ = false;
};

// A source line at an address, as a line mark gave it.
struct LinePlace {
  std::uint32_t address = 0;
  int file = 0;
  std::int32_t line = 0;
};

class SymbolDebugWriter final : public OutputWriter {
 public:
  void write(std::uint32_t, const std::uint8_t*, std::size_t) override {}

  void debug_mark(const Record& r, std::uint32_t address) override {
    switch (r.code) {
      case RecLineMark: hold_line({address, r.file, r.line}); break;
      case RecDebugBlockEnd:
        write_held();
        start(address, KindBlockEnd);
        break;
      case RecInstructionSet:
        start(address, KindInstructionSet);
        out_.u8(r.instruction_set);
        break;
      default: break;
    }
  }

  // The line held back last is written too.
  void finish() override {
    write_held();
    out_.flush();
  }

 private:
  void start(std::uint32_t address, std::uint8_t kind) {
    out_.room();
    out_.u32(address);
    out_.u8(kind);
  }

  void hold_line(const LinePlace& place) {
    if (held_ && place.address != line_.address) write_held();
    line_ = place;
    held_ = true;
  }

  // The held line record, its kind chosen by the step from the last one.
  void write_held() {
    if (!held_) return;
    held_ = false;
    const std::int32_t step = line_.line - last_line_;
    if (line_.file != last_file_) {
      start(line_.address, KindFile);
      out_.u32(static_cast<std::uint32_t>(line_.line));
      const std::string* path = file_name(core_state().pos, line_.file);
      out_.name(path ? std::string_view(*path) : std::string_view());
    } else if (step == 1) {
      start(line_.address, KindNextLine);
    } else if (step >= 0 && step < SmallStepLimit) {
      start(line_.address, KindSmallStep);
      out_.u8(static_cast<std::uint8_t>(step));
    } else if (step >= 0 && step < StepLimit) {
      start(line_.address, KindStep);
      out_.u16(static_cast<std::uint16_t>(step));
    } else {
      start(line_.address, KindSetLine);
      out_.u32(static_cast<std::uint32_t>(line_.line));
    }
    last_file_ = line_.file;
    last_line_ = line_.line;
  }

  SymbolFileBuffer out_;
  LinePlace line_;
  bool held_ = false;
  int last_file_ = NoFile;
  std::int32_t last_line_ = 0;
  static constexpr int NoFile = -2;
};

// The value a symbol takes in the symbol file; false for symbols that are not
// written (built-ins and deferred equates, equates without /w, and every kind
// without a value).
bool symbol_value(const Symbol* s, std::uint32_t* value) {
  const std::uint32_t f = s->flags;
  if (f == SymAlias || (f & SymBuiltin)) return false;
  if ((f & SymEquated) && !core_state().settings.equates_to_output) return false;
  *value = static_cast<std::uint32_t>(s->value);
  if (f & SymRelocatable) {
    if (const auto* sec = static_cast<const Section*>(s->aux)) *value += sec->obj;
    return true;
  }
  return f & (SymAbsolute | SymRedefinable);
}

void write_symbol(SymbolFileBuffer& out, const Symbol* s, std::uint8_t list_type) {
  std::uint32_t value;
  if (!symbol_value(s, &value)) return;
  out.room();
  out.u32(value);
  out.u8(static_cast<std::uint8_t>(((s->flags & SymEquated) ? TypeEquate : TypeLabel) | list_type));
  out.name(s->name_view());
}

}  // namespace

std::unique_ptr<OutputWriter> make_symbol_debug_writer() {
  const Settings& s = core_state().settings;
  if (s.no_symbol || s.linkable) return nullptr;
  return std::make_unique<SymbolDebugWriter>();
}

void write_symbol_file() {
  if (core_state().settings.no_symbol) return;
  SymbolFileBuffer out;
  sweep_symbols([&](Symbol* s) { write_symbol(out, s, 0); });
  for (const Symbol* chain : symbols_state().table.retired_locals)
    for (const Symbol* s = chain; s; s = s->link) write_symbol(out, s, TypeLocalList);
  if (!out.flush()) return;
  OutputFile& f = output_state().symbol_file;
  seek_output(f.handle, UnitField);
  const std::uint32_t unit = output_state().unit;
  const std::uint8_t field[4] = {static_cast<std::uint8_t>(unit), 0, 0, 0};
  write_output(f.handle, field, sizeof field);
  close_output_file(f);
}

}  // namespace pkt
