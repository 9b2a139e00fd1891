// The vxe executable file: a unit record, a load record for every piece of
// bytes at its address, register value records, and the end byte.
#include "output/output_files.h"
#include "output/output_state.h"
#include "output/vxe_format.h"
#include "output/writers.h"

namespace pkt {

namespace {

// Writes the body of a vxe file record by record as the calls arrive, with no buffering or
// sorting, so the order of calls is the order in the file: start first, finish last. Numbers pass
// through put_le, which returns the position after the bytes it stored, so that nested calls fill
// neighbouring fields.
std::uint8_t* put_le(std::uint8_t* p, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) *p++ = static_cast<std::uint8_t>(v >> (8 * i));
  return p;
}

class VxeWriter final : public OutputWriter {
 public:
  VxeWriter(host::File* f, bool download) : file_(f), download_(download) {}

  void start() override {
    const std::uint8_t unit[VxeUnitSize] = {VxeUnit, output_state().unit};
    write_output(file_, unit, sizeof unit);
  }

  void write(std::uint32_t address, const std::uint8_t* bytes, std::size_t n) override {
    std::uint8_t header[VxeLoadHeaderSize] = {VxeLoad};
    // The inner call runs first: address 0x8000 fills bytes 1 to 4 as 00 80 00 00, then the length
    // fills bytes 5 to 8.
    put_le(put_le(header + 1, address, 4), static_cast<std::uint32_t>(n), 4);
    write_output(file_, header, sizeof header);
    write_output(file_, bytes, n);
  }

  void entry_point(std::int32_t value, std::uint32_t slot) override {
    if (download_) {
      // Download mode puts no register record in the file; a slot outside the block is dropped
      // silently.
      if (slot < RegisterSlots) output_state().registers[slot] = static_cast<std::uint32_t>(value);
      return;
    }
    std::uint8_t record[VxeRegisterSize] = {VxeRegister};
    put_le(put_le(record + 1, slot, 2), static_cast<std::uint32_t>(value), 4);
    write_output(file_, record, sizeof record);
  }

  void finish() override {
    const std::uint8_t end = VxeEnd;
    write_output(file_, &end, 1);
  }

 private:
  host::File* file_;
  bool download_;
};

}  // namespace

std::unique_ptr<OutputWriter> make_vxe_writer(host::File* f, bool download) {
  return std::make_unique<VxeWriter>(f, download);
}

}  // namespace pkt
