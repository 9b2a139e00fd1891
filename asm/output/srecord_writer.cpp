// Motorola S-records: every write becomes S3 records of at most 16 data bytes
// at their addresses, and the end an S7 record with the base address. Each
// line ends in CR LF on every host.
#include <vector>

#include "output/output_files.h"
#include "output/writers.h"

namespace pkt {

namespace {

constexpr std::size_t MaxRecordData = 16;
// The count covers the four address bytes and the checksum besides the data.
constexpr unsigned AddressAndChecksumBytes = 5;
// "S3", count, address, data, checksum, CR LF.
constexpr std::size_t MaxLineSize = 2 + 2 + 8 + 2 * MaxRecordData + 2 + 2;

// Formats records into a buffer with room for them.
class SRecordText {
 public:
  explicit SRecordText(char* out) : out_(out) {}

  // One record: its type ("S3", "S7"), address and data. Returns the end of the text.
  char* record(const char* type, std::uint32_t address, const std::uint8_t* data, std::size_t n) {
    *out_++ = type[0];
    *out_++ = type[1];
    sum_ = 0;
    byte(static_cast<std::uint8_t>(n + AddressAndChecksumBytes));
    for (int shift = 24; shift >= 0; shift -= 8) byte(static_cast<std::uint8_t>(address >> shift));
    for (std::size_t i = 0; i < n; ++i) byte(data[i]);
    hex(static_cast<std::uint8_t>(~sum_));
    *out_++ = '\r';
    *out_++ = '\n';
    return out_;
  }

 private:
  void byte(std::uint8_t b) {
    sum_ = static_cast<std::uint8_t>(sum_ + b);
    hex(b);
  }
  void hex(std::uint8_t b) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    *out_++ = Digits[b >> 4];
    *out_++ = Digits[b & 0xF];
  }

  char* out_;
  std::uint8_t sum_ = 0;
};

class SRecordWriter final : public OutputWriter {
 public:
  SRecordWriter(host::File* f, std::uint32_t base) : file_(f), base_(base) {}

  void write(std::uint32_t address, const std::uint8_t* bytes, std::size_t n) override {
    text_.resize((n + MaxRecordData - 1) / MaxRecordData * MaxLineSize);
    SRecordText records(text_.data());
    char* end = text_.data();
    for (std::size_t at = 0; at < n; at += MaxRecordData) {
      const std::size_t k = n - at < MaxRecordData ? n - at : MaxRecordData;
      end = records.record("S3", address + static_cast<std::uint32_t>(at), bytes + at, k);
    }
    write_output(file_, text_.data(), static_cast<std::size_t>(end - text_.data()));
  }

  void finish() override {
    text_.resize(MaxLineSize);
    const char* end = SRecordText(text_.data()).record("S7", base_, nullptr, 0);
    write_output(file_, text_.data(), static_cast<std::size_t>(end - text_.data()));
  }

 private:
  host::File* file_;
  std::uint32_t base_;
  std::vector<char> text_;  // the lines of one write, reused
};

}  // namespace

std::unique_ptr<OutputWriter> make_srecord_writer(host::File* f, std::uint32_t base) {
  return std::make_unique<SRecordWriter>(f, base);
}

}  // namespace pkt
