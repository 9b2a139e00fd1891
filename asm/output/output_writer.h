// What the second pass feeds: one writer per output file, told in stream order
// about the bytes to write, where the location moves, the entry point, the
// debug marks and the end. Each output format implements the calls it needs.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pkt {

struct Record;
struct Section;

class OutputWriter {
 public:
  virtual ~OutputWriter() = default;

  // Before the first record of the stream.
  virtual void start() {}
  // n bytes (n > 0) that lie at address, the org address of the first.
  virtual void write(std::uint32_t address, const std::uint8_t* bytes, std::size_t n) = 0;
  // The location moved to address: a section switch (section set) or a set
  // location (section nullptr). Not called for a section of a bss group,
  // except with linkable output.
  virtual void move_to(std::uint32_t /*address*/, const Section* /*section*/) {}
  // The entry point for a register slot.
  virtual void entry_point(std::int32_t /*value*/, std::uint32_t /*slot*/) {}
  // The end record: the last bytes have been written.
  virtual void finish() {}

  // Formats that keep more than bytes (the linkable object file): a patch
  // whose value is not absolute (at address, the location of its field), a
  // reservation, a fill and the entry point, each as recorded, and the debug
  // marks. By default they are nothing to the format.
  virtual void keep_patch(const Record& /*r*/, std::uint32_t /*address*/) {}
  virtual void keep_reserve(const Record& /*r*/) {}
  virtual void keep_fill(const Record& /*r*/) {}
  virtual void keep_entry_point(const Record& /*r*/) {}
  // A line mark, debug block end or instruction set record at address.
  virtual void debug_mark(const Record& /*r*/, std::uint32_t /*address*/) {}
};

}  // namespace pkt
