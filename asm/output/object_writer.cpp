// The linkable object file's writer: header and group records during the
// source pass; in the second pass the section definitions and source file
// names, code records followed by the records that concern their positions,
// section switches, reservations, fills and the entry point written in order,
// and at the end the symbols and the end byte.
#include "output/object_writer.h"

#include "core/core_state.h"
#include "core/diag.h"
#include "emit/record_reader.h"
#include "output/object_bytes.h"
#include "output/object_expr.h"
#include "output/object_format.h"
#include "output/object_lines.h"
#include "output/object_records.h"
#include "output/object_symbols.h"
#include "output/output_files.h"
#include "output/output_state.h"
#include "sections/sections.h"
#include "symbols/symbol.h"

namespace pkt {

namespace {

// A patch record: code, type and offset16 before its expression; with the
// line information that may precede it, the largest record kept.
constexpr std::size_t PatchHeaderSize = 4;
constexpr std::size_t MaxLineInfoSize = 7;
constexpr std::size_t MaxKeptRecord = MaxLineInfoSize + PatchHeaderSize + MaxObjectExpr;

void put_record(host::File* f, const ObjectBytes& out) { put_object(f, out.data(), out.size()); }

void write_group(const Group& g) {
  OutputFile* file = output_file(0);
  if (!file) return;
  std::uint8_t record[SmallRecordSize];
  ObjectBytes out(record, sizeof record);
  out.u8(ObjGroupDef);
  out.u16(g.ext_number);
  out.u8(g.flags);
  out.name(g.symbol->name_view());
  put_record(file->handle, out);
}

std::uint16_t group_number(const Section& s) {
  if (s.any_group) return ObjAnyGroup;
  return s.group ? s.group->ext_number : ObjNoGroup;
}

std::uint8_t fill_code(std::uint8_t record_code) {
  if (record_code == RecFill1) return ObjFillBytes;
  return record_code == RecFill2 ? ObjFillHalves : ObjFillWords;
}

class ObjectWriter final : public OutputWriter {
 public:
  ObjectWriter(host::File* f, CodeFlush flush) : file_(f), flush_(std::move(flush)) {}

  // The linker places code by sections: without one there is nothing to declare.
  void start() override {
    if (sections_state().section_count == 0) fatal_error("Code generated before first section directive");
    section_definitions();
    const Settings& s = core_state().settings;
    if (s.line_info || s.debug_info) source_file_names();
  }

  void write(std::uint32_t address, const std::uint8_t* bytes, std::size_t n) override {
    records_.write_code(file_, address, bytes, n);
  }

  void move_to(std::uint32_t, const Section* section) override {
    if (!section) return;
    in_section_ = true;
    records_.flush(file_);
    ObjectBytes out = start_record(ObjSectionSwitch);
    out.u16(section->ext_number);
    put_record(file_, out);
  }

  void keep_patch(const Record& r, std::uint32_t address) override {
    ObjectBytes out(scratch_, sizeof scratch_);
    LineInfo lines = lines_;
    if (core_state().settings.line_info) lines.advance(out, r.file, r.line);
    const std::size_t offset_at = out.size() + 2;
    out.u8(ObjPatch);
    out.u8(r.code);
    out.u16(0);
    if (!translate_object_expr(r.expr, r.expr_length, out)) return;
    lines_ = lines;
    keep(out, offset_at, address, r.position);
  }

  void keep_reserve(const Record& r) override {
    records_.flush(file_);
    ObjectBytes out = start_record(ObjReserve);
    out.u32(r.value);
    put_record(file_, out);
  }

  // A fill goes in order after the code before it; the entry point concerns
  // no position and goes out at once.
  void keep_fill(const Record& r) override {
    ObjectBytes out = start_record(fill_code(r.code));
    if (!translate_object_expr(r.expr, r.expr_length, out)) return;
    out.u32(r.value);
    records_.flush(file_);
    put_record(file_, out);
  }

  void keep_entry_point(const Record& r) override {
    ObjectBytes out = start_record(ObjEntryPoint);
    if (!translate_object_expr(r.expr, r.expr_length, out)) return;
    out.u16(static_cast<std::uint16_t>(r.value));
    put_record(file_, out);
  }

  // Marks before the first section concern no code the linker places.
  void debug_mark(const Record& r, std::uint32_t address) override {
    if (!in_section_) return;
    ObjectBytes out(scratch_, sizeof scratch_);
    switch (r.code) {
      case RecLineMark:
        if (!core_state().settings.debug_info) return;
        debug_lines_.record(out, r.file, r.line);
        break;
      case RecDebugBlockEnd:
        out.u8(ObjDebugBlockEnd);
        out.u16(0);
        break;
      case RecInstructionSet:
        // The set in force is repeated at every section switch; the linker
        // only needs to hear of a change.
        if (r.instruction_set == instruction_set_) return;
        instruction_set_ = r.instruction_set;
        out.u8(ObjInstructionSet);
        out.u8(r.instruction_set);
        out.u16(0);
        return keep(out, 2, address, r.position);
      default: return;
    }
    keep(out, OffsetFieldAt, address, r.position);
  }

  void finish() override {
    records_.flush(file_);
    object_symbols(file_);
    const std::uint8_t end = ObjEnd;
    put_object(file_, &end, 1);
  }

 private:
  host::File* file_;
  CodeFlush flush_;
  ObjectRecords records_;
  LineInfo lines_;
  DebugLines debug_lines_;
  std::uint8_t instruction_set_ = InstructionSetArm;  // ARM until code16
  bool in_section_ = false;                           // a section switch has been written
  std::uint8_t scratch_[MaxKeptRecord] = {};

  ObjectBytes start_record(std::uint8_t code) {
    ObjectBytes out(scratch_, sizeof scratch_);
    out.u8(code);
    return out;
  }

  // Adds a record to the buffer; a full buffer first has the code up to the
  // record's position written, and with it what waits.
  void keep(const ObjectBytes& out, std::size_t offset_at, std::uint32_t address,
            const std::uint8_t* position) {
    if (!records_.fits(out.size())) flush_(position);
    if (!records_.fits(out.size())) records_.flush(file_);
    records_.add(out.data(), out.size(), offset_at, address);
  }

  void section_definitions() {
    const SectionState& ss = sections_state();
    for (std::size_t i = 0; i < ss.section_count; ++i) {
      const Section& s = ss.sections[i];
      ObjectBytes out = start_record(ObjSectionDef);
      out.u16(s.ext_number);
      out.u16(group_number(s));
      out.u8(s.align_class);
      out.name(s.symbol->name_view());
      put_record(file_, out);
    }
  }

  void source_file_names() {
    for (const FileEntry& entry : core_state().pos.files) {
      ObjectBytes out = start_record(ObjSourceFile);
      out.u16(entry.ext_number);
      out.name(entry.path);
      put_record(file_, out);
    }
  }
};

}  // namespace

void open_object(host::File* f) {
  const std::uint8_t start[] = {ObjectHeader[0], ObjectHeader[1], ObjectHeader[2],
                                ObjectHeader[3], ObjProcessor,    ObjectProcessor};
  write_output(f, start, sizeof start);
  sections_state().group_defined = write_group;
}

std::unique_ptr<OutputWriter> make_object_writer(host::File* f, CodeFlush flush) {
  return std::make_unique<ObjectWriter>(f, std::move(flush));
}

}  // namespace pkt
