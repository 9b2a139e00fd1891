// The pure binary image, and every group's own file: each byte lies at its
// address less the file's base. The file position follows the location at
// every section switch and set location; bytes written before either go where
// their address puts them.
#include "output/output_files.h"
#include "output/writers.h"

namespace pkt {

namespace {

class BinaryWriter final : public OutputWriter {
 public:
  BinaryWriter(host::File* f, std::uint32_t base) : file_(f), base_(base) {}

  void write(std::uint32_t address, const std::uint8_t* bytes, std::size_t n) override {
    if (!positioned_) move_to(address, nullptr);
    write_output(file_, bytes, n);
  }

  void move_to(std::uint32_t address, const Section*) override {
    seek_output(file_, static_cast<std::int64_t>(address) - base_);
    positioned_ = true;
  }

 private:
  host::File* file_;
  std::uint32_t base_;
  bool positioned_ = false;
};

}  // namespace

std::unique_ptr<OutputWriter> make_binary_writer(host::File* f, std::uint32_t base) {
  return std::make_unique<BinaryWriter>(f, base);
}

}  // namespace pkt
