// The record stream: records appended block after block, each block ending in
// a continuation record that leads to the next.
#include "emit/record_stream.h"

#include "emit/blocks.h"
#include "emit/records.h"

namespace pkt {

namespace {

constexpr std::size_t ContinuationSize = 1 + PointerSize;

// Closes the current block with a continuation record to a new one of at least n bytes.
void continue_stream(std::size_t n) {
  BlockChain& s = emit_state().stream;
  std::uint8_t* p = s.out;
  std::uint8_t* next = next_block(s, n + ContinuationSize);
  *p = RecStreamContinuation;
  put_field(p + 1, next);
}

}  // namespace

std::uint8_t* stream_append(std::size_t n) {
  BlockChain& s = emit_state().stream;
  if (room(s) < n + ContinuationSize) continue_stream(n);
  std::uint8_t* p = s.out;
  s.out += n;
  return p;
}

void stream_statement_rule() {
  if (used(emit_state().stream) >= EmitBlockSwitchAt) continue_stream(0);
}

}  // namespace pkt
