// The object file's record buffer and the code records it follows.
#include "output/object_records.h"

#include <algorithm>

#include "core/core_state.h"
#include "output/output_files.h"

namespace pkt {

namespace {

// The smallest record that can wait in the buffer: a code and an offset16.
constexpr std::size_t SmallestWaitingRecord = 3;
// The ObjCode byte and the 16-bit length.
constexpr std::size_t CodeHeaderSize = 3;

}  // namespace

void put_object(host::File* f, const void* bytes, std::size_t n) {
  if (n > 0 && core_state().diag.error_count == 0) write_output(f, bytes, n);
}

// Room for 4778 entries, so records of at least the smallest size fill the byte buffer before the
// vector has to grow.
ObjectRecords::ObjectRecords() { entries_.reserve(ObjectRecordBuffer / SmallestWaitingRecord); }

// Addresses must not decrease from call to call, since write_entries stops at the first one that
// lies beyond its piece.
void ObjectRecords::add(const std::uint8_t* record, std::size_t n, std::size_t offset_at,
                        std::uint32_t address) {
  std::copy_n(record, n, bytes_.begin() + static_cast<std::ptrdiff_t>(used_));
  entries_.push_back({used_, used_ + n, offset_at, address});
  used_ += n;
}

void ObjectRecords::write_code(host::File* f, std::uint32_t address, const std::uint8_t* bytes,
                               std::size_t n) {
  std::size_t done = 0;
  // The body runs once even for n == 0, which gives flush its empty code record. For n = 70000 the
  // pieces are 65535 and 4465 bytes, and offsets in the second count from address + 65535.
  do {
    const std::size_t piece = std::min(n - done, MaxCodeRecord);
    const std::uint8_t header[CodeHeaderSize] = {ObjCode, static_cast<std::uint8_t>(piece),
                                                 static_cast<std::uint8_t>(piece >> 8)};
    put_object(f, header, sizeof header);
    put_object(f, bytes + done, piece);
    const auto base = address + static_cast<std::uint32_t>(done);
    done += piece;
    // The last piece also takes entries that lie exactly at its end, so nothing is left waiting
    // afterwards.
    write_entries(f, base, base + static_cast<std::uint32_t>(piece), done == n);
  } while (done < n);
}

void ObjectRecords::flush(host::File* f) {
  if (!empty()) write_code(f, entries_.front().address, nullptr, 0);
}

void ObjectRecords::write_entries(host::File* f, std::uint32_t base, std::uint32_t end, bool last) {
  const std::size_t first = next_;
  while (next_ < entries_.size() && (last || entries_[next_].address < end)) {
    const Entry& e = entries_[next_++];
    if (e.offset_at == NoOffsetField) continue;
    const std::uint32_t offset = e.address - base;
    // With base 0x1000 and address 0x1234 the field receives 34 02.
    bytes_[e.start + e.offset_at] = static_cast<std::uint8_t>(offset);
    bytes_[e.start + e.offset_at + 1] = static_cast<std::uint8_t>(offset >> 8);
  }
  if (next_ > first) {
    // Records lie back to back in bytes_, so the whole run goes out in one write.
    const std::size_t from = entries_[first].start;
    put_object(f, bytes_.data() + from, entries_[next_ - 1].end - from);
  }
  // The space is reused only when no entry waits, because the remaining ones still hold positions
  // in bytes_.
  if (next_ < entries_.size()) return;
  entries_.clear();
  next_ = 0;
  used_ = 0;
}

}  // namespace pkt
