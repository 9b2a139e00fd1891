// The second pass: the replay loop, patches, code written up to each record's
// position, section and location changes, the entry point and the end.
#include "output/second_pass.h"

#include "core/core_state.h"
#include "core/diag.h"
#include "emit/emit_state.h"
#include "emit/record_reader.h"
#include "isa/patch_rules.h"
#include "output/object_expr.h"
#include "output/output_files.h"
#include "output/output_state.h"
#include "output/pass_state.h"
#include "sections/sections.h"
#include "symbols/expr.h"

namespace pkt {

namespace {

constexpr unsigned AbortPollRecords = 500;

std::int32_t error_count() { return core_state().diag.error_count; }

bool in_bss_group(const Section* sec) { return sec && sec->group && (sec->group->flags & GroupBss); }

// The location of a position not yet handed on.
std::uint32_t address_of(const PassState& st, const std::uint8_t* position) {
  return st.location + static_cast<std::uint32_t>(position - st.written_to);
}

void replay_patch(PassState& st, const Record& r) {
  if (st.linkable && !object_expr_is_absolute(r.expr, r.expr_length)) {
    if (st.main) st.main->keep_patch(r, address_of(st, r.position));
    return;
  }
  std::int32_t value;
  if (!evaluate_record(r, &value)) return;
  // The code store is the pass's own: the field is completed in place.
  const PatchOutcome out = apply_patch(r.code, const_cast<std::uint8_t*>(r.position), value);
  if (!out.message) return;
  set_arg(0, out.arg);
  if (out.fatal) fatal_error(out.message);
  report_error(out.message);
}

void enter_section(PassState& st, const Record& r) {
  write_code_to(st, r.position);
  st.section = r.section;
  st.section_seen = true;
  st.bss = in_bss_group(r.section);
  st.location = r.section->org + r.value;
  st.writer = writer_for(st, r.section);
  // The object file declares every section switch, also into a bss group.
  if (writing(st) && (!st.bss || st.linkable)) st.writer->move_to(st.location, r.section);
}

void set_location(PassState& st, const Record& r) {
  write_code_to(st, r.position);
  st.location = r.value;
  if (writing(st) && !st.bss) st.writer->move_to(st.location, nullptr);
}

void entry_point(PassState& st, const Record& r) {
  if (st.linkable) {
    if (st.main) st.main->keep_entry_point(r);
    return;
  }
  std::int32_t value;
  if (evaluate_record(r, &value) && st.main) st.main->entry_point(value, r.value);
}

// Line marks, debug block ends and instruction sets go to the object file or,
// for executable output, to the symbol file.
void debug_mark(PassState& st, const Record& r) {
  const std::uint32_t address = address_of(st, r.position);
  if (st.main) st.main->debug_mark(r, address);
  if (st.symbols) st.symbols->debug_mark(r, address);
}

void end_of_stream(PassState& st, const Record& r) {
  write_code_to(st, r.position);
  if (error_count() == 0) finish_writers(st);
  // Every output file is closed here, group files too, so that a piece that
  // could not be written is reported before the run counts as a success.
  for (OutputFile& f : output_state().files) close_output_file(f);
}

void replay(PassState& st, const Record& r) {
  if (is_patch_code(r.code)) return replay_patch(st, r);
  switch (r.code) {
    case RecCodeBlockSwitch:
      write_code_to(st, r.position);
      st.written_to = r.next_code;
      break;
    case RecSectionSwitch: enter_section(st, r); break;
    case RecSetLocation: set_location(st, r); break;
    case RecFill1:
    case RecFill2:
    case RecFill4: replay_fill(st, r); break;
    case RecReserve: replay_reserve(st, r); break;
    case RecIncludedBinary: replay_included_binary(st, r); break;
    case RecEntryPoint: entry_point(st, r); break;
    case RecLineMark:
    case RecDebugBlockEnd:
    case RecInstructionSet: debug_mark(st, r); break;
    case RecEnd: end_of_stream(st, r); break;
    default: break;
  }
}

[[noreturn]] void unknown_record(std::uint8_t code) {
  set_arg(0, code);
  fatal_error("internal error (patch %d)");
}

}  // namespace

bool evaluate_record(const Record& r, std::int32_t* value) {
  const std::int32_t errors = error_count();
  *value = expr_value(r.expr, r.expr_length);
  return error_count() == errors;
}

bool writing(const PassState& st) { return st.writer && error_count() == 0; }

bool refused_in_bss(const PassState& st) {
  if (st.bss) report_error("Initialised data in BSS section");
  return st.bss;
}

bool refused_before_section(const PassState& st) {
  const bool refused = st.linkable && !st.section_seen;
  if (refused) report_error("Code generated before first section directive");
  return refused;
}

void hand_on(PassState& st, const std::uint8_t* bytes, std::size_t n) {
  if (writing(st)) st.writer->write(st.location, bytes, n);
  st.location += static_cast<std::uint32_t>(n);
}

void write_code_to(PassState& st, const std::uint8_t* position) {
  const auto n = static_cast<std::size_t>(position - st.written_to);
  if (n == 0) return;
  if (!refused_in_bss(st))
    hand_on(st, st.written_to, n);
  else
    st.location += static_cast<std::uint32_t>(n);
  st.written_to = position;
}

void second_pass() {
  PassState st;
  st.written_to = emit_state().code.first->data;
  st.linkable = core_state().settings.linkable;
  open_writers(st);
  SourcePosition& pos = core_state().pos;
  RecordReader reader;
  Record r;
  std::uint8_t unknown = 0;
  bool ended = false;
  for (unsigned count = 1; reader.next(r, &unknown); ++count) {
    if (count % AbortPollRecords == 0) poll_user_abort();
    if (is_line_record(r.code)) continue;
    pos.file = r.file;
    pos.line = r.line;
    ended = r.code == RecEnd;
    try {
      replay(st, r);
    } catch (const ErrorTail&) {
    }
  }
  if (!ended) unknown_record(unknown);
}

}  // namespace pkt
