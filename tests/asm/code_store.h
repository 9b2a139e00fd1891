// Test helper: the bytes the last in-process run stored in the code store, in
// order, block after block (what the second pass hands to the writers).
#pragma once
#include <cstdint>
#include <vector>

#include "emit/emit_state.h"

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

}  // namespace pkt::test
