// MemPool: size rounding, per-size reuse, the three ways a free block is split,
// merging of freed blocks with both neighbours, and running out of memory.
#include <gtest/gtest.h>

#include "core/core_state.h"
#include "core/mempool.h"
#include "host/host.h"
#include "run/assembly_state.h"

namespace pkt {
namespace {

// Allocations of chosen sizes are made and freed, and the returned addresses, together with the
// pool's block and chunk counts, show which path served them. Small freed blocks wait in lists by
// rounded size, larger ones in a free list where neighbours merge. Most tests use a pool of their
// own; the last one goes through the shared core state, which it resets first. G is the rounding
// step, and expectations that depend on it cover both 8 and 4 bytes.
constexpr std::size_t G = MemPool::Granule;

// Arithmetic on void* is not standard C++, so addresses are compared as char* to count in bytes.
char* at(void* p) { return static_cast<char*>(p); }

TEST(MemPool, RoundsToTheNativeWordWithAMinimumOfEight) {
  struct Case {
    std::size_t request, on8, on4;
  } cases[] = {{0, 8, 8},    {1, 8, 8},       {8, 8, 8},       {9, 16, 12},    {13, 16, 16},
               {17, 24, 20}, {511, 512, 512}, {512, 512, 512}, {513, 520, 516}};
  // A request of 9 becomes 16 with an 8-byte step and 12 with a 4-byte step; 0 still takes the
  // minimum of 8.
  for (const auto& c : cases) EXPECT_EQ(MemPool::round_size(c.request), G == 8 ? c.on8 : c.on4) << c.request;
}

TEST(MemPool, SmallBlocksAreReusedFromTheirSizeListLastFreedFirst) {
  MemPool pool;
  void* a = pool.alloc(20);
  void* b = pool.alloc(24);
  EXPECT_EQ(at(b) - at(a), 24) << "blocks are carved consecutively";
  // The caller passes the size it asked for and free rounds it again: 20 and 24 both land in the
  // list for 24.
  pool.free(a, 20);
  pool.free(b, 24);
  EXPECT_EQ(pool.small_list_length(24), 2u);
  EXPECT_EQ(pool.alloc(21), b);
  EXPECT_EQ(pool.alloc(24), a);
  EXPECT_EQ(pool.small_list_length(24), 0u);
  void* c = pool.alloc(100);
  pool.free(c, 100);
  EXPECT_NE(pool.alloc(24), c) << "a block of another size is not handed out";
}

TEST(MemPool, LargeRemainderStaysInTheFreeListInPlace) {
  MemPool pool;
  void* a = pool.alloc(1000);
  void* b = pool.alloc(1000);
  EXPECT_EQ(at(b), at(a) + MemPool::round_size(1000));
  EXPECT_EQ(pool.free_list_blocks(), 1u);
  EXPECT_EQ(pool.chunk_count(), 1u);
}

TEST(MemPool, SmallestRequestKeepsTheFreeListIntact) {
  MemPool pool;
  void* a = pool.alloc(8);
  EXPECT_EQ(pool.free_list_blocks(), 1u);
  EXPECT_EQ(pool.alloc(8), at(a) + 8);
}

TEST(MemPool, MiddleRemainderGoesToItsSizeList) {
  MemPool pool;
  void* a = pool.alloc(2000);
  pool.alloc(1000);  // keeps a from merging with the rest of the chunk
  pool.free(a, 2000);
  ASSERT_EQ(pool.free_list_blocks(), 2u);
  // 2000 - 1800 leaves 200, which moves from the free list to the small list for 200 and is handed
  // out again at a + 1800.
  EXPECT_EQ(pool.alloc(1800), a);
  EXPECT_EQ(pool.free_list_blocks(), 1u);
  EXPECT_EQ(pool.small_list_length(200), 1u);
  EXPECT_EQ(at(pool.alloc(200)), at(a) + 1800);
}

TEST(MemPool, BlockWithLessThanEightSpareIsHandedOutWhole) {
  MemPool pool;
  // With a 4-byte word the block has 1004 bytes and the 4 left over are below the minimum block of
  // 8, so they stay with the allocation.
  std::size_t spare = G < 8 ? 4 : 0;  // with an 8-byte word only an exact fit can occur
  void* a = pool.alloc(1000 + spare);
  pool.alloc(1000);
  pool.free(a, 1000 + spare);
  ASSERT_EQ(pool.free_list_blocks(), 2u);
  EXPECT_EQ(pool.alloc(1000), a);
  EXPECT_EQ(pool.free_list_blocks(), 1u);
  for (std::size_t size = 8; size <= MemPool::SmallLimit; size += G)
    EXPECT_EQ(pool.small_list_length(size), 0u);
}

TEST(MemPool, FreedBlocksMergeWithBothNeighbours) {
  MemPool pool;
  void* a = pool.alloc(1000);
  void* b = pool.alloc(1000);
  void* c = pool.alloc(1000);
  pool.free(a, 1000);
  EXPECT_EQ(pool.free_list_blocks(), 2u);
  pool.free(c, 1000);
  EXPECT_EQ(pool.free_list_blocks(), 2u) << "c merges with the rest of the chunk after it";
  // Freeing b closes the gap between two free blocks, so the count falls from 2 to 1.
  pool.free(b, 1000);
  EXPECT_EQ(pool.free_list_blocks(), 1u) << "b joins a before it and c after it";
  EXPECT_EQ(pool.alloc(MemPool::ChunkSize), a) << "the whole chunk is one block again";
  EXPECT_EQ(pool.chunk_count(), 1u);
}

TEST(MemPool, RequestsBeyondAChunkGetAChunkOfTheirOwn) {
  MemPool pool;
  pool.alloc(16);
  char* big = at(pool.alloc(MemPool::ChunkSize * 2));
  EXPECT_EQ(pool.chunk_count(), 2u);
  big[0] = 1;
  big[MemPool::ChunkSize * 2 - 1] = 2;
}

TEST(MemPool, RefusedGrowthIsTheFatalOutOfMemory) {
  reset_state();
  core_state().pool.limit = MemPool::ChunkSize;  // the run's pool already holds one chunk
  core_state().opts.e = false;
  std::string out;
  host::set_console_sink(&out);
  EXPECT_NO_THROW(pool_alloc(MemPool::ChunkSize / 2));
  // Half of the only chunk is taken by now, so a whole chunk can come only from growth, which the
  // limit forbids.
  EXPECT_THROW(pool_alloc(MemPool::ChunkSize), FatalError);
  // The sink points at a local string and must be cleared before that string goes out of scope.
  host::set_console_sink(nullptr);
  EXPECT_EQ(out, "(COMMAND LINE) : Error : Out of memory, assembler aborting\n");
  EXPECT_EQ(core_state().diag.exit_status, 3);
}

}  // namespace
}  // namespace pkt
