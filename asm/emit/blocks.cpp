// Block chains: blocks come from the pool and live until the end of the run.
#include "emit/blocks.h"

#include <algorithm>

#include "core/mempool.h"

namespace pkt {

std::size_t EmitBlock::bytes_for(std::size_t size) { return offsetof(EmitBlock, data) + size; }

namespace {

EmitBlock* new_block(std::size_t size) {
  auto* b = static_cast<EmitBlock*>(pool_alloc(EmitBlock::bytes_for(size)));
  b->next = nullptr;
  b->size = size;
  b->used = 0;
  return b;
}

void make_current(BlockChain& chain, EmitBlock* b) {
  chain.current = b;
  chain.out = b->data;
  chain.end = b->data + b->size;
}

}  // namespace

void start_chain(BlockChain& chain) {
  chain.first = new_block(EmitBlockSize);
  make_current(chain, chain.first);
}

std::uint8_t* next_block(BlockChain& chain, std::size_t min_size) {
  EmitBlock* b = new_block(std::max(min_size, EmitBlockSize));
  chain.current->used = used(chain);
  chain.current->next = b;
  make_current(chain, b);
  return b->data;
}

}  // namespace pkt
