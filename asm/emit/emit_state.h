// The state of code emission: the code store and the record stream (chains of
// blocks from the pool) and the position last recorded in the stream. Reached
// through emit_state().
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/layer_state.h"

namespace pkt {

inline constexpr std::size_t EmitBlockSize = 32768;
// A block with this much used is left for a new one before a statement starts,
// so that every statement finds at least 512 bytes free.
inline constexpr std::size_t EmitBlockSwitchAt = 0x7E00;

// One block of the code store or the record stream.
struct EmitBlock {
  EmitBlock* next;
  std::size_t size;  // bytes of data (EmitBlockSize, or more for one large statement)
  std::size_t used;  // bytes written, once the chain has moved on to the next block
  std::uint8_t data[1];
  static std::size_t bytes_for(std::size_t size);
};

// A chain of blocks written from its start: the current block and the next free byte.
struct BlockChain {
  EmitBlock* first = nullptr;
  EmitBlock* current = nullptr;
  std::uint8_t* out = nullptr;
  std::uint8_t* end = nullptr;
};

struct EmitState {
  BlockChain code;
  BlockChain stream;
  // The source position the stream last recorded.
  int recorded_file = 0;
  std::int32_t recorded_line = 1;
};

inline EmitState& emit_state() { return bound_state<EmitState>(); }

}  // namespace pkt
