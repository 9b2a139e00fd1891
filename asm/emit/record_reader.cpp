// Decoding the record stream: each record's fields in the order the builders
// wrote them.
#include "emit/record_reader.h"

#include <cstring>

#include "emit/emit_state.h"

namespace pkt {

namespace {

// Replays the record stream in the order it was written, keeping a running file and line that each
// decoded record receives. next() clears the Record, follows continuations to the next block, then
// chooses the field layout by code. Records carry no overall length, so fields must be taken with
// the same order and widths the builders used, or every later record is misread.
template <class T>
T take(const std::uint8_t*& p) {
  T v;
  // Fields follow a one-byte code and may be unaligned, so they are copied out, not read through a
  // cast pointer.
  std::memcpy(&v, p, sizeof v);
  p += sizeof v;
  return v;
}

void take_expr(const std::uint8_t*& p, Record& r) {
  r.expr_length = take<std::uint32_t>(p);
  // Points into the stream block itself; the items are not copied.
  r.expr = p;
  p += r.expr_length;
}

}  // namespace

RecordReader::RecordReader() : p_(emit_state().stream.first->data) {}

bool RecordReader::next(Record& r, std::uint8_t* unknown) {
  if (ended_) return false;
  r = Record{};
  for (;;) {
    r.code = *p_++;
    if (r.code != RecStreamContinuation) break;
    p_ = take<const std::uint8_t*>(p_);
  }
  const std::uint8_t code = r.code;
  if (code >= RecLineAdvanceFirst && code <= RecLineAdvanceLast) {
    // Code 0x80 adds 1 line and 0xCE adds 79.
    line_ += code - RecLineAdvanceFirst + 1;
  } else if (code == RecLineAdvance16) {
    line_ += take<std::uint16_t>(p_);
  } else if (code == RecLineSet) {
    line_ = take<std::int32_t>(p_);
  } else if (code == RecFileChange) {
    file_ = take<std::int32_t>(p_);
    line_ = take<std::int32_t>(p_);
  } else {
    r.position = take<const std::uint8_t*>(p_);
    if (is_patch_code(code)) {
      take_expr(p_, r);
    } else {
      switch (code) {
        case RecFill1:
        case RecFill2:
        case RecFill4:
        case RecEntryPoint:
          take_expr(p_, r);
          r.value = take<std::uint32_t>(p_);
          break;
        case RecSectionSwitch:
          r.section = take<const Section*>(p_);
          r.value = take<std::uint32_t>(p_);
          break;
        case RecSetLocation:
        case RecReserve: r.value = take<std::uint32_t>(p_); break;
        case RecCodeBlockSwitch: r.next_code = take<const std::uint8_t*>(p_); break;
        case RecIncludedBinary:
          r.file_name = reinterpret_cast<const char*>(p_);
          p_ += std::strlen(r.file_name) + 1;
          r.value = take<std::uint32_t>(p_);
          r.value2 = take<std::uint32_t>(p_);
          break;
        case RecInstructionSet: r.instruction_set = *p_++; break;
        case RecLineMark:
        case RecDebugBlockEnd: break;
        // The end record itself is still returned with true; the following call gives false.
        case RecEnd: ended_ = true; break;
        default:
          *unknown = code;
          // Without a known layout the next record cannot be found, so reading stops for good.
          ended_ = true;
          return false;
      }
    }
  }
  r.file = file_;
  r.line = line_;
  return true;
}

}  // namespace pkt
