// Line information and debug line records of the linkable object file.
#include "output/object_lines.h"

#include "core/core_state.h"
#include "output/object_bytes.h"
#include "output/object_format.h"

namespace pkt {

namespace {

// Turns source positions into compact records by comparing each with the position written before
// it. LineInfo and DebugLines each keep their own last file and line, so calls must come in the
// order in which their records are written. A change of file gives a full record, a small forward
// step a short one, and a larger or backward step the absolute line.
constexpr std::int32_t ByteStepLimit = 255;     // line information: at most this in 8 bits
constexpr std::int32_t HalfStepLimit = 65535;   // and in 16 bits
constexpr std::int32_t DebugByteLimit = 256;    // debug lines: below this in 8 bits
constexpr std::int32_t DebugHalfLimit = 65536;  // and in 16 bits

}  // namespace

bool object_file_number(int file, std::uint16_t* number) {
  const auto& files = core_state().pos.files;
  // A negative index stands for no file; it must be caught before the cast to size_t.
  if (file < 0 || static_cast<std::size_t>(file) >= files.size()) return false;
  *number = files[static_cast<std::size_t>(file)].ext_number;
  return true;
}

void LineInfo::advance(ObjectBytes& out, int file, std::int32_t line) {
  // Without a file number nothing is written and the last position stays, so the next step is
  // still measured from what the linker knows.
  std::uint16_t number;
  if (!object_file_number(file, &number)) return;
  const std::int32_t step = line - line_;
  if (file != file_) {
    out.u8(ObjLineFile);
    out.u16(number);
    out.u32(static_cast<std::uint32_t>(line));
  } else if (step == 0) {
    return;
  } else if (step == 1) {
    out.u8(ObjLineNext);
  } else if (step > 0 && step <= ByteStepLimit) {
    out.u8(ObjLineSmallStep);
    out.u8(static_cast<std::uint8_t>(step));
  } else if (step > 0 && step <= HalfStepLimit) {
    out.u8(ObjLineStep);
    out.u16(static_cast<std::uint16_t>(step));
  } else {
    out.u8(ObjLineSet);
    out.u32(static_cast<std::uint32_t>(line));
  }
  file_ = file;
  line_ = line;
}

void DebugLines::record(ObjectBytes& out, int file, std::int32_t line) {
  std::uint16_t number = 0;
  // On failure number stays 0 and a record is still written.
  object_file_number(file, &number);
  const std::int32_t step = line - line_;
  const bool same_file = file == file_;
  file_ = file;
  line_ = line;
  if (!same_file) {
    out.u8(ObjDebugFile);
    // These zeros hold the place of the offset16 field.
    out.u16(0);
    out.u32(static_cast<std::uint32_t>(line));
    out.u16(number);
  } else if (step == 1) {
    // Unlike LineInfo, a step of 0 also gives a record, as ObjDebugSmallStep with increment 0.
    out.u8(ObjDebugNext);
    out.u16(0);
  } else if (step >= 0 && step < DebugByteLimit) {
    out.u8(ObjDebugSmallStep);
    out.u16(0);
    out.u8(static_cast<std::uint8_t>(step));
  } else if (step >= 0 && step < DebugHalfLimit) {
    out.u8(ObjDebugStep);
    out.u16(0);
    out.u16(static_cast<std::uint16_t>(step));
  } else {
    out.u8(ObjDebugSet);
    out.u16(0);
    out.u32(static_cast<std::uint32_t>(line));
  }
}

}  // namespace pkt
