// The code store: bytes stored at the output position, the location counter
// advancing with them, block switches recorded in the stream, alignment and
// reserved space.
#include <cstring>

#include "emit/blocks.h"
#include "emit/emission.h"
#include "emit/record_stream.h"
#include "sections/sections.h"
#include "symbols/symbol.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

constexpr std::uint32_t StoredReserveLimit = 256;

// Continues the code store in a new block of at least n bytes; the stream
// records where the old block's code ends and the new one starts.
void switch_code_block(std::size_t n) {
  BlockChain& c = emit_state().code;
  const std::uint8_t* old_end = c.out;
  const std::uint8_t* start = next_block(c, n);
  mark_position();
  std::uint8_t* r = stream_append(1 + PositionSize + PointerSize);
  *r = RecCodeBlockSwitch;
  put_field(put_field(r + 1, old_end), start);
}

// Room for n bytes at the output position.
std::uint8_t* take_output(std::size_t n) {
  BlockChain& c = emit_state().code;
  if (room(c) < n) switch_code_block(n);
  std::uint8_t* p = c.out;
  c.out += n;
  sections_state().loc.pc += static_cast<std::uint32_t>(n);
  return p;
}

bool in_bss_group() {
  const Section* sec = sections_state().loc.section;
  return sec && sec->group && (sec->group->flags & GroupBss);
}

}  // namespace

void start_emission() {
  start_chain(emit_state().code);
  start_chain(emit_state().stream);
}

void begin_statement_output() {
  if (used(emit_state().code) >= EmitBlockSwitchAt) switch_code_block(0);
  stream_statement_rule();
}

std::uint8_t* output_position() { return emit_state().code.out; }

void keep_room(std::size_t n) {
  if (room(emit_state().code) < n) switch_code_block(n);
}

void emit_bytes(const void* bytes, std::size_t n) {
  if (n) std::memcpy(take_output(n), bytes, n);
}

void emit_zeros(std::size_t n) {
  if (n) std::memset(take_output(n), 0, n);
}

void emit_byte(std::uint8_t v) { *take_output(1) = v; }

void emit_half(std::uint16_t v) {
  std::uint8_t* p = take_output(2);
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

void emit_word(std::uint32_t v) {
  std::uint8_t* p = take_output(4);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void align_location(std::uint32_t size) {
  LocationState& loc = sections_state().loc;
  const std::uint32_t pad = (0u - loc.pc) & (size - 1);
  if (pad == 0) return;
  loc.start_pc += pad;
  emit_zeros(pad);
  const StatementLabel& label = symbols_state().label;
  if (label.state == LabelState::New && label.symbol) label.symbol->value += pad;
}

void reserve_space(std::uint32_t n) {
  if (n <= StoredReserveLimit && !in_bss_group()) return emit_zeros(n);
  mark_position();
  std::uint8_t* r = stream_append(1 + PositionSize + 4);
  *r = RecReserve;
  put_field(put_field(r + 1, static_cast<const std::uint8_t*>(output_position())), n);
  sections_state().loc.pc += n;
}

}  // namespace pkt
