// Source lines in the linkable object file: the line information that brings
// the linker's file and line to each patch (/z), and the debug line records
// of the line marks (/zd). Each record is chosen by the step from the line
// written last.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pkt {

class ObjectBytes;

// The file number a source file has in the object file (its external number);
// false for a position in no file.
bool object_file_number(int file, std::uint16_t* number);

class LineInfo {
 public:
  // Appends the records that move the linker from the last line written to
  // file and line (none when it is there already).
  void advance(ObjectBytes& out, int file, std::int32_t line);

 private:
  int file_ = -1;
  std::int32_t line_ = 0;
};

class DebugLines {
 public:
  // Appends the debug line record for file and line; its offset16 field starts
  // one byte in.
  void record(ObjectBytes& out, int file, std::int32_t line);

 private:
  int file_ = -1;
  std::int32_t line_ = 0;
};

// Where the offset16 field of a record that has one starts.
inline constexpr std::size_t OffsetFieldAt = 1;

}  // namespace pkt
