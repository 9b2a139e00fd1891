// The records of the stream other than code: position records, patches with
// their compiled expression, fills, reservations, included files, the entry
// point, section and location changes, debug marks and the end.
#include <cstring>

#include "core/core_state.h"
#include "emit/emission.h"
#include "emit/emit_state.h"
#include "emit/record_stream.h"
#include "sections/sections.h"
#include "symbols/expr.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

// Builds stream records and keeps the recorded source position in step with them. Records with an
// output position start in positioned_record, which reserves the full size and writes code and
// position; the caller then fills exactly the rest, in the order RecordReader takes it.
// Expressions come from the last compile, so a builder must run before another expression is
// compiled. Fills and included binaries store no code bytes and advance the location counter
// themselves.
constexpr std::int32_t MaxLineAdvance16 = 65535;

using Position = const std::uint8_t*;

// Bytes an expression field takes: its length and its items.
std::size_t last_expr_size() {
  // Must match what put_last_expr writes, because the record's space is reserved from this figure.
  const ExprState& e = symbols_state().expr;
  return sizeof(std::uint32_t) + (e.end - e.start);
}

// Writes the last compiled expression in prefix order.
std::uint8_t* put_last_expr(std::uint8_t* p) {
  const ExprState& e = symbols_state().expr;
  const auto length = static_cast<std::uint32_t>(e.end - e.start);
  p = put_field(p, length);
  reverse_items(e.buffer + e.start, length, p);
  return p + length;
}

// A record of a code byte, the output position and extra bytes to fill.
std::uint8_t* positioned_record(std::uint8_t code, std::size_t extra, Position at) {
  // This may append records of its own, so it has to finish before space for the new record is
  // taken.
  mark_position();
  std::uint8_t* r = stream_append(1 + PositionSize + extra);
  *r = code;
  return put_field(r + 1, at);
}

std::uint8_t* positioned_record(std::uint8_t code, std::size_t extra) {
  return positioned_record(code, extra, output_position());
}

}  // namespace

void mark_position() {
  EmitState& em = emit_state();
  const SourcePosition& pos = core_state().pos;
  // A file change carries the full line number, as a difference between lines of two files would
  // mean nothing.
  if (pos.file != em.recorded_file) {
    std::uint8_t* r = stream_append(1 + 8);
    *r = RecFileChange;
    put_field(put_field(r + 1, static_cast<std::int32_t>(pos.file)), pos.line);
  } else if (const std::int32_t d = pos.line - em.recorded_line; d != 0) {
    if (d > 0 && d <= MaxLineAdvanceByte) {
      *stream_append(1) = static_cast<std::uint8_t>(RecLineAdvanceFirst - 1 + d);
    } else if (d > 0 && d <= MaxLineAdvance16) {
      std::uint8_t* r = stream_append(3);
      *r = RecLineAdvance16;
      put_field(r + 1, static_cast<std::uint16_t>(d));
    } else {
      std::uint8_t* r = stream_append(5);
      *r = RecLineSet;
      put_field(r + 1, pos.line);
    }
  }
  em.recorded_file = pos.file;
  em.recorded_line = pos.line;
}

void queue_patch(PatchType type) {
  // Room comes before the position is taken; otherwise storing the field could switch blocks and
  // leave the patch pointing into the old one.
  keep_room(MaxPatchedField);
  queue_patch_at(type, output_position());
}

void queue_patch_at(PatchType type, const std::uint8_t* position) {
  put_last_expr(positioned_record(static_cast<std::uint8_t>(type), last_expr_size(), position));
}

void record_fill(unsigned item_size, std::uint32_t count) {
  const std::uint8_t code = item_size == 1 ? RecFill1 : item_size == 2 ? RecFill2 : RecFill4;
  std::uint8_t* p = put_last_expr(positioned_record(code, last_expr_size() + 4));
  put_field(p, count);
  // The counter moves by bytes, not items: ten 2-byte items add 20.
  sections_state().loc.pc += item_size * count;
}

void record_entry_point(std::uint32_t register_slot) {
  put_field(put_last_expr(positioned_record(RecEntryPoint, last_expr_size() + 4)), register_slot);
}

void record_section_switch(const Section* section, std::uint32_t location) {
  put_field(put_field(positioned_record(RecSectionSwitch, PointerSize + 4), section), location);
}

void record_set_location(std::uint32_t address) { put_field(positioned_record(RecSetLocation, 4), address); }

void record_included_binary(std::string_view file_name, std::uint32_t start, std::uint32_t length) {
  std::uint8_t* p = positioned_record(RecIncludedBinary, file_name.size() + 1 + 8);
  std::memcpy(p, file_name.data(), file_name.size());
  // A string_view need not end in a zero, and the reader finds the end of the name with strlen.
  p[file_name.size()] = 0;
  put_field(put_field(p + file_name.size() + 1, start), length);
  sections_state().loc.pc += length;
}

void record_line_mark() { positioned_record(RecLineMark, 0); }

void record_debug_block_end() { positioned_record(RecDebugBlockEnd, 0); }

void record_instruction_set(InstructionMode mode) {
  *positioned_record(RecInstructionSet, 1) =
      mode == InstructionMode::Thumb ? InstructionSetThumb : InstructionSetArm;
}

void record_end() { positioned_record(RecEnd, 0); }

}  // namespace pkt
