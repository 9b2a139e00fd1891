// Block chains of the code store and the record stream: allocating blocks from
// the pool and moving a chain on to a new block.
#pragma once
#include <cstddef>

#include "emit/emit_state.h"

namespace pkt {

// Starts the chain with its first block.
void start_chain(BlockChain& chain);
// Appends a new block of at least min_size bytes (EmitBlockSize or more) and
// makes it current; returns its start.
std::uint8_t* next_block(BlockChain& chain, std::size_t min_size);
// Bytes used in the current block.
inline std::size_t used(const BlockChain& chain) {
  return static_cast<std::size_t>(chain.out - chain.current->data);
}
inline std::size_t room(const BlockChain& chain) { return static_cast<std::size_t>(chain.end - chain.out); }

}  // namespace pkt
