// The record buffer of the linkable object file: records that concern a
// position in the code (patches with their line information, debug lines,
// instruction sets, debug block ends) wait here until the code that holds the
// position is written; the code record goes first, and their offset16 fields
// are then filled in as distances from the start of its data.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "output/object_format.h"

namespace pkt {

namespace host {
struct File;
}

// Writes bytes of the object file; nothing once an error has been counted (the
// file is deleted at the end), and a failed write is "Error writing object file".
void put_object(host::File* f, const void* bytes, std::size_t n);

// No offset16 field in a record.
inline constexpr std::size_t NoOffsetField = static_cast<std::size_t>(-1);

class ObjectRecords {
 public:
  ObjectRecords();

  bool fits(std::size_t n) const { return used_ + n <= bytes_.size(); }
  bool empty() const { return entries_.empty(); }
  // Appends a record (or a patch with the line information before it) that
  // concerns address; its offset16 field, if any, starts offset_at bytes into
  // it. The caller made sure it fits.
  void add(const std::uint8_t* record, std::size_t n, std::size_t offset_at, std::uint32_t address);
  // Writes n bytes of code at address (in code records of at most MaxCodeRecord
  // bytes), each followed by the waiting records whose positions it holds.
  void write_code(host::File* f, std::uint32_t address, const std::uint8_t* bytes, std::size_t n);
  // Writes the waiting records after an empty code record at their position.
  void flush(host::File* f);

 private:
  struct Entry {
    std::size_t start, end, offset_at;
    std::uint32_t address;
  };
  // Writes the entries from next_ whose address lies before end (all when last).
  void write_entries(host::File* f, std::uint32_t base, std::uint32_t end, bool last);

  std::array<std::uint8_t, ObjectRecordBuffer> bytes_{};
  std::size_t used_ = 0;
  std::vector<Entry> entries_;
  std::size_t next_ = 0;  // the first entry not written yet
};

}  // namespace pkt
