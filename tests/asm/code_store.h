// Test helper: the bytes the last in-process run stored in the code store, in
// order, block after block (what the second pass hands to the writers), and
// the records it appended to the record stream.
#pragma once
#include <cstdint>
#include <vector>

#include "emit/emit_state.h"
#include "emit/record_reader.h"

namespace pkt::test {

inline std::vector<std::uint8_t> code_store_bytes() {
  std::vector<std::uint8_t> bytes;
  const BlockChain& c = emit_state().code;
  for (const EmitBlock* b = c.first; b; b = b->next) {
    const std::size_t n = b == c.current ? static_cast<std::size_t>(c.out - b->data) : b->used;
    bytes.insert(bytes.end(), b->data, b->data + n);
  }
  return bytes;
}

// The code store read as little-endian values of unit bytes each (2 or 4);
// bytes after the last whole value are left out.
inline std::vector<std::uint32_t> code_store_values(std::size_t unit) {
  const std::vector<std::uint8_t> bytes = code_store_bytes();
  std::vector<std::uint32_t> values;
  for (std::size_t i = 0; i + unit <= bytes.size(); i += unit) {
    std::uint32_t v = 0;
    for (std::size_t b = unit; b-- > 0;) v = v << 8 | bytes[i + b];
    values.push_back(v);
  }
  return values;
}

// The records the last in-process run appended to the record stream, in
// order, without the line records.
inline std::vector<Record> run_records() {
  std::vector<Record> records;
  RecordReader reader;
  Record rec;
  std::uint8_t unknown = 0;
  while (reader.next(rec, &unknown))
    if (!is_line_record(rec.code)) records.push_back(rec);
  return records;
}

}  // namespace pkt::test
