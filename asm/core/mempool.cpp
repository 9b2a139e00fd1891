// MemPool: per-size lists for blocks up to 512 bytes, and an address-ordered
// free list with first-fit, splitting and merging for everything else.
#include "core/mempool.h"

#include <new>

#include "core/core_state.h"
#include "core/diag.h"
#include "host/host.h"

namespace pkt {

namespace {
// A block on a per-size list keeps only the link, in its first word.
struct SmallBlock {
  SmallBlock* next;
};

char* bytes(void* p) { return static_cast<char*>(p); }

// Chunks start on a large-page boundary, so that the system can back them
// with large pages.
constexpr std::align_val_t ChunkAlignment{host::LargePageSize};
constexpr std::size_t TouchStep = 4096;  // the smallest page size of the hosts we run on

void* new_chunk(std::size_t size) {
  void* chunk = ::operator new(size, ChunkAlignment, std::nothrow);
  if (chunk) host::advise_large_pages(chunk, size);
  return chunk;
}
}  // namespace

MemPool::~MemPool() {
  settle();
  if (spare_) ::operator delete(spare_, ChunkAlignment);
  for (void* chunk : chunks_) ::operator delete(chunk, ChunkAlignment);
}

void MemPool::settle() {
  if (spare_maker_.joinable()) spare_maker_.join();
}

void* MemPool::take_spare() {
  settle();
  void* chunk = spare_;
  spare_ = nullptr;
  return chunk;
}

// Only while the limit leaves room for it: a spare is memory taken from the
// system too.
void MemPool::make_spare() {
  if (limit - taken_ < ChunkSize || spare_maker_.joinable()) return;
  spare_maker_ = std::thread([this] {
    auto* chunk = static_cast<volatile char*>(new_chunk(ChunkSize));
    if (chunk)
      for (std::size_t at = 0; at < ChunkSize; at += TouchStep) chunk[at] = 0;
    spare_ = const_cast<char*>(chunk);
  });
}

std::size_t MemPool::round_size(std::size_t size) {
  std::size_t r = (size + Granule - 1) / Granule * Granule;
  return r < MinBlock ? MinBlock : r;
}

bool MemPool::grow(std::size_t size) {
  std::size_t want = round_size(size < ChunkSize ? ChunkSize : size);
  if (want > limit || taken_ > limit - want) return false;
  void* chunk = want == ChunkSize ? take_spare() : nullptr;
  if (!chunk) chunk = new_chunk(want);
  if (!chunk) return false;
  chunks_.push_back(chunk);
  taken_ += want;
  if (want == ChunkSize) make_spare();
  // Chunks join the free list in address order but are never merged with each
  // other: two separate system blocks are not one piece of memory.
  FreeBlock* block = static_cast<FreeBlock*>(chunk);
  block->size = want;
  FreeBlock** link = &free_list_;
  while (*link && *link < block) link = &(*link)->next;
  block->next = *link;
  *link = block;
  return true;
}

void* MemPool::take_small(std::size_t rounded) {
  if (rounded > SmallLimit) return nullptr;
  void*& head = small_lists_[rounded / Granule];
  if (!head) return nullptr;
  SmallBlock* block = static_cast<SmallBlock*>(head);
  head = block->next;
  return block;
}

void MemPool::put_small(void* block, std::size_t rounded) {
  void*& head = small_lists_[rounded / Granule];
  static_cast<SmallBlock*>(block)->next = static_cast<SmallBlock*>(head);
  head = block;
}

void* MemPool::take_first_fit(std::size_t rounded) {
  for (FreeBlock** link = &free_list_; *link; link = &(*link)->next) {
    FreeBlock* block = *link;
    if (block->size < rounded) continue;
    std::size_t rest = block->size - rounded;
    if (rest < MinBlock) {
      *link = block->next;
    } else if (rest > SmallLimit) {
      // The link is read first: the tail of an 8-byte request starts on it.
      FreeBlock* next = block->next;
      FreeBlock* tail = reinterpret_cast<FreeBlock*>(bytes(block) + rounded);
      tail->size = rest;
      tail->next = next;
      *link = tail;
    } else {
      *link = block->next;
      put_small(bytes(block) + rounded, rest);
    }
    return block;
  }
  return nullptr;
}

void* MemPool::alloc(std::size_t size) {
  std::size_t rounded = round_size(size);
  if (void* block = take_small(rounded)) return block;
  if (void* block = take_first_fit(rounded)) return block;
  if (!grow(rounded)) fatal_out_of_memory();
  return take_first_fit(rounded);
}

void MemPool::free(void* block, std::size_t size) {
  if (!block) return;
  std::size_t rounded = round_size(size);
  if (rounded <= SmallLimit) {
    put_small(block, rounded);
    return;
  }
  FreeBlock* freed = static_cast<FreeBlock*>(block);
  freed->size = rounded;
  FreeBlock* prev = nullptr;
  FreeBlock* next = free_list_;
  while (next && next < freed) {
    prev = next;
    next = next->next;
  }
  freed->next = next;
  if (prev)
    prev->next = freed;
  else
    free_list_ = freed;
  if (next && bytes(freed) + freed->size == bytes(next)) {
    freed->size += next->size;
    freed->next = next->next;
  }
  if (prev && bytes(prev) + prev->size == bytes(freed)) {
    prev->size += freed->size;
    prev->next = freed->next;
  }
}

std::size_t MemPool::free_list_blocks() const {
  std::size_t n = 0;
  for (const FreeBlock* b = free_list_; b; b = b->next) ++n;
  return n;
}

std::size_t MemPool::small_list_length(std::size_t rounded_size) const {
  if (rounded_size > SmallLimit || rounded_size % Granule) return 0;
  std::size_t n = 0;
  for (auto* b = static_cast<const SmallBlock*>(small_lists_[rounded_size / Granule]); b; b = b->next) ++n;
  return n;
}

void* pool_alloc(std::size_t size) { return core_state().pool.alloc(size); }
void pool_free(void* block, std::size_t size) { core_state().pool.free(block, size); }

}  // namespace pkt
