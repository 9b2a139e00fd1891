// Reading the record stream back, record by record, from its first block: what
// the second pass replays. Continuation records are followed inside the reader.
#pragma once
#include <cstddef>
#include <cstdint>

#include "emit/records.h"

namespace pkt {

struct Section;

// One record, decoded. Which fields are set depends on the code.
struct Record {
  std::uint8_t code = 0;
  const std::uint8_t* position = nullptr;  // every record but the line records
  // The expression of a patch, fill or entry point (prefix order).
  const std::uint8_t* expr = nullptr;
  std::size_t expr_length = 0;
  // Line records: the new line (and file) the record sets, from the reader's
  // running position.
  int file = 0;
  std::int32_t line = 0;
  // Fill count, entry register slot, section location, set-location address,
  // reserve length, included-binary start; included-binary length in value2.
  std::uint32_t value = 0;
  std::uint32_t value2 = 0;
  const Section* section = nullptr;         // section switch
  const char* file_name = nullptr;          // included binary
  const std::uint8_t* next_code = nullptr;  // code block switch: start of the new block
  std::uint8_t instruction_set = 0;         // instruction set
};

inline bool is_patch_code(std::uint8_t code) { return code >= 2 && code <= LastPatchCode && !(code & 1); }
inline bool is_line_record(std::uint8_t code) {
  return (code >= RecLineAdvanceFirst && code <= RecLineAdvanceLast) || code == RecLineAdvance16 ||
         code == RecLineSet || code == RecFileChange;
}

class RecordReader {
 public:
  // Starts at the first record, with file 0 and line 1.
  RecordReader();
  // Decodes the next record; false after the end record (or at a code that is
  // not a record, which *unknown receives).
  bool next(Record& r, std::uint8_t* unknown);
  int file() const { return file_; }
  std::int32_t line() const { return line_; }

 private:
  const std::uint8_t* p_;
  int file_ = 0;
  std::int32_t line_ = 1;
  bool ended_ = false;
};

}  // namespace pkt
