// Fills and reservations: dcbb, dcbw and dcbd repeat a value, dsb, dsw and dsd
// reserve zeroed space, cnop pads to an offset past a boundary. Halfword and
// word forms align the location first.
#include <cstdint>

#include "core/diag.h"
#include "directives/directive_handlers.h"
#include "emit/emission.h"
#include "input/tokens.h"
#include "output/listing.h"
#include "sections/sections.h"
#include "symbols/expr.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

// A fill of known value up to this many bytes is stored at once; a larger one,
// or one of a value not known yet, becomes a fill record.
constexpr std::uint64_t StoredFillLimit = 256;
constexpr std::uint64_t MaxSpan = UINT32_MAX;

// A count that must evaluate now and not be negative, for items of size
// bytes; the bytes they take must fit the 32-bit location counter.
std::uint32_t read_count(const std::uint8_t** p, std::uint32_t size) {
  const std::int32_t count = eval_required(*p, p);
  if (count < 0 || std::uint64_t{static_cast<std::uint32_t>(count)} * size > MaxSpan)
    err_illegal_value(count);
  return static_cast<std::uint32_t>(count);
}

void store_fill(std::uint32_t size, std::uint32_t count, std::uint32_t value) {
  std::uint8_t bytes[StoredFillLimit];
  const std::uint32_t n = size * count;
  for (std::uint32_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * (i % size)));
  emit_bytes(bytes, n);
}

void fill(const std::uint8_t* p, std::uint32_t size) {
  align_location(size);
  list_refresh_location();
  const std::uint32_t count = read_count(&p, size);
  if (count == 0) return;
  if (*p != ',') err_expected_comma();
  reset_expr_buffer();
  expect_end(compile_expr(p + 1));
  const ExprState& e = symbols_state().expr;
  if (e.known && std::uint64_t{count} * size <= StoredFillLimit)
    return store_fill(size, count, static_cast<std::uint32_t>(e.value));
  record_fill(size, count);
}

void reserve(const std::uint8_t* p, std::uint32_t size) {
  align_location(size);
  list_refresh_location();
  const std::uint32_t count = read_count(&p, size);
  expect_end(p);
  reserve_space(count * size);
}

// The alignment in bytes that a section's alignment class guarantees.
std::int64_t guaranteed_alignment(const Section& sec) {
  switch (sec.align_class) {
    case AlignByte: return 1;
    case AlignHalf: return 2;
    default: return 4;
  }
}

// A cnop operand that must evaluate now and be at least least.
std::int32_t cnop_operand(const std::uint8_t** p, std::int32_t least, const char* message) {
  const std::int32_t v = eval_required(*p, p);
  if (v >= least) return v;
  set_arg(0, v);
  error_and_recover(message);
}

}  // namespace

void directive_dcbb(const std::uint8_t* p) { fill(p, 1); }
void directive_dcbw(const std::uint8_t* p) { fill(p, 2); }
void directive_dcbd(const std::uint8_t* p) { fill(p, 4); }

void directive_dsb(const std::uint8_t* p) { reserve(p, 1); }
void directive_dsw(const std::uint8_t* p) { reserve(p, 2); }
void directive_dsd(const std::uint8_t* p) { reserve(p, 4); }

void directive_cnop(const std::uint8_t* p) {
  const std::int64_t offset = cnop_operand(&p, 0, "Illegal value (%l) for offset in cnop");
  if (*p != ',') err_expected_comma();
  ++p;
  const std::int64_t boundary = cnop_operand(&p, 1, "Illegal value (%l) for boundary in cnop");
  expect_end(p);
  const LocationState& loc = sections_state().loc;
  if (loc.sections_in_use && loc.section && boundary > guaranteed_alignment(*loc.section))
    report_warning("alignment cannot be guaranteed");
  // Signed division, rounding toward zero.
  const std::int64_t location = static_cast<std::int32_t>(loc.pc);
  std::int64_t target = location / boundary * boundary + offset;
  if (target < location) target += boundary;
  reserve_space(static_cast<std::uint32_t>(target - location));
}

}  // namespace pkt
