// The assembler's block allocator: small blocks come from per-size lists, larger
// ones from an address-ordered free list carved out of big chunks, the next of
// which is made ready ahead. Memory goes back to the system only when the pool
// itself is destroyed at the end of a run.
#pragma once
#include <cstddef>
#include <thread>
#include <vector>

namespace pkt {

class MemPool {
 public:
  // Sizes are rounded up to a multiple of Granule (the native word), minimum 8.
  static constexpr std::size_t Granule = sizeof(void*) < 4 ? 4 : sizeof(void*);
  static constexpr std::size_t MinBlock = 8;
  static constexpr std::size_t SmallLimit = 512;    // largest per-size list
  static constexpr std::size_t ChunkSize = 2097152;  // least the pool grows by (a large page)

  MemPool() = default;
  ~MemPool();
  MemPool(const MemPool&) = delete;
  MemPool& operator=(const MemPool&) = delete;

  static std::size_t round_size(std::size_t size);
  // Returns a block of at least size bytes; raises "Out of memory, assembler
  // aborting" as a fatal error when the system refuses more memory.
  void* alloc(std::size_t size);
  // Gives back a block; size is the size it was allocated with.
  void free(void* block, std::size_t size);
  // Grows the pool by one chunk of at least size bytes; false when refused.
  bool grow(std::size_t size);
  // Waits for the chunk being made ready ahead (at the end of a run, so that
  // no second thread outlives it).
  void settle();

  // Inspection for tests.
  std::size_t free_list_blocks() const;
  std::size_t small_list_length(std::size_t rounded_size) const;
  std::size_t chunk_count() const { return chunks_.size(); }

 private:
  struct FreeBlock {
    std::size_t size;
    FreeBlock* next;
  };
  void* take_small(std::size_t rounded);
  void put_small(void* block, std::size_t rounded);
  void* take_first_fit(std::size_t rounded);

  // One chunk made ready ahead on a second thread (allocated and its pages
  // touched), so that the system's work for fresh memory is not done while
  // the assembler waits for it.
  void* take_spare();
  void make_spare();

  FreeBlock* free_list_ = nullptr;                    // address order
  void* small_lists_[SmallLimit / Granule + 1] = {};  // indexed by size / Granule
  std::vector<void*> chunks_;
  // Limit on the total the pool may take from the system (tests lower it).
 public:
  std::size_t limit = static_cast<std::size_t>(-1);

 private:
  std::size_t taken_ = 0;
  std::thread spare_maker_;
  void* spare_ = nullptr;  // set by the spare maker before it ends
};

// The current run's pool.
void* pool_alloc(std::size_t size);
void pool_free(void* block, std::size_t size);

}  // namespace pkt
