// The records of the second pass that stand for more bytes than the code store
// holds: fills, reservations and included binary files, written in pieces of
// at most OutputPieceSize bytes.
#include <algorithm>

#include "core/diag.h"
#include "emit/record_reader.h"
#include "host/host.h"
#include "output/pass_state.h"

namespace pkt {

namespace {

void advance(PassState& st, std::uint64_t n) { st.location += static_cast<std::uint32_t>(n); }

unsigned fill_item_size(std::uint8_t code) {
  if (code == RecFill1) return 1;
  return code == RecFill2 ? 2 : 4;
}

// Hands on total bytes, each piece taken from the start of st.piece, which
// holds min(total, OutputPieceSize) bytes of a pattern that repeats in it.
void hand_on_pieces(PassState& st, std::uint64_t total) {
  while (total > 0) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(total, OutputPieceSize));
    hand_on(st, st.piece.data(), n);
    total -= n;
  }
}

// Fills the piece buffer with items of the low size bytes of value, little-endian.
void fill_pattern(PassState& st, std::uint32_t value, unsigned size, std::uint64_t total) {
  const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(total, OutputPieceSize));
  for (std::size_t i = 0; i < n; ++i) st.piece[i] = static_cast<std::uint8_t>(value >> (8 * (i % size)));
}

// Copies up to length bytes of the open file f from its current position.
void copy_file(PassState& st, host::File* f, std::uint32_t length) {
  while (length > 0) {
    const std::size_t got = host::read(f, st.piece.data(), std::min<std::size_t>(length, OutputPieceSize));
    if (got == 0) return;
    hand_on(st, st.piece.data(), got);
    length -= static_cast<std::uint32_t>(got);
  }
}

}  // namespace

void replay_fill(PassState& st, const Record& r) {
  write_code_to(st, r.position);
  const unsigned size = fill_item_size(r.code);
  const std::uint64_t total = std::uint64_t{size} * r.value;
  if (refused_in_bss(st) || refused_before_section(st)) return advance(st, total);
  if (st.linkable) {
    if (st.main) st.main->keep_fill(r);
    return advance(st, total);
  }
  std::int32_t value;
  if (!evaluate_record(r, &value) || !writing(st)) return advance(st, total);
  fill_pattern(st, static_cast<std::uint32_t>(value), size, total);
  hand_on_pieces(st, total);
}

void replay_reserve(PassState& st, const Record& r) {
  write_code_to(st, r.position);
  if (refused_before_section(st)) return advance(st, r.value);
  if (st.linkable) {
    if (st.main) st.main->keep_reserve(r);
    return advance(st, r.value);
  }
  if (st.bss || !writing(st)) return advance(st, r.value);
  std::fill_n(st.piece.begin(), std::min<std::size_t>(r.value, OutputPieceSize), 0);
  hand_on_pieces(st, r.value);
}

void replay_included_binary(PassState& st, const Record& r) {
  write_code_to(st, r.position);
  const std::uint32_t length = r.value2;
  const std::uint32_t end = st.location + length;
  if (refused_in_bss(st) || refused_before_section(st) || !writing(st)) return advance(st, length);
  host::File* f = host::open_read(r.file_name);
  if (!f) {
    set_arg_text(0, r.file_name);
    report_error("Could not open file '%s'");
  } else {
    if (host::seek(f, static_cast<long>(r.value))) copy_file(st, f, length);
    if (!host::close(f)) report_error("Error closing file");
  }
  // The source pass placed what follows after the whole length, even if the
  // file has less to give now.
  st.location = end;
}

}  // namespace pkt
