// The data directives whose items are expressions: dcb (which also takes
// strings), dcw and dcd. A value not known yet is stored as zero with a patch
// for the second pass; hex stores bytes written as pairs of hexadecimal digits.
#include <cstdint>

#include "core/diag.h"
#include "directives/data_items.h"
#include "directives/directive_handlers.h"
#include "emit/emission.h"
#include "input/lexical.h"
#include "input/tokens.h"
#include "output/listing.h"
#include "symbols/expr.h"
#include "symbols/symbols_state.h"

namespace pkt {

namespace {

// One kind of data item: its width, the patch that completes it, and the
// values it accepts.
struct ItemKind {
  std::uint32_t size;
  PatchType patch;
  std::int64_t min;
  std::int64_t max;
};

constexpr ItemKind ByteItem{1, PatchType::Byte, -128, 255};
constexpr ItemKind HalfItem{2, PatchType::Half, -32768, 65535};
constexpr ItemKind WordItem{4, PatchType::Word, INT32_MIN, INT32_MAX};

void emit_value(std::uint32_t size, std::uint32_t v) {
  switch (size) {
    case 1: return emit_byte(static_cast<std::uint8_t>(v));
    case 2: return emit_half(static_cast<std::uint16_t>(v));
    default: return emit_word(v);
  }
}

// A number that is the whole item (the common case of data tables), read
// without the expression parser; false for anything else.
bool plain_number(const std::uint8_t* p, const std::uint8_t** end, std::int32_t* value) {
  const bool number_start =
      *p == '$' || *p == '%' || ((input_state().lex.char_class[*p] & CcDecimal) && !starts_name(*p));
  if (!number_start) return false;
  const std::uint32_t v = scan_number(p, end);
  if (**end != ',' && **end != 0) return false;
  *value = static_cast<std::int32_t>(v);
  return true;
}

void store_known(std::int32_t value, const ItemKind& kind) {
  if (value < kind.min || value > kind.max) err_illegal_value(value);
  emit_value(kind.size, static_cast<std::uint32_t>(value));
}

// Stores the expression at p as one item; returns the text after it.
const std::uint8_t* value_item(const std::uint8_t* p, const ItemKind& kind) {
  const std::uint8_t* end;
  std::int32_t value;
  if (plain_number(p, &end, &value)) {
    store_known(value, kind);
    return end;
  }
  reset_expr_buffer();
  p = compile_expr(p);
  const ExprState& e = symbols_state().expr;
  if (e.known) {
    store_known(e.value, kind);
    return p;
  }
  // The patch names the field once it is stored: a field that no longer fits
  // in the current block is stored at the start of the next one.
  emit_value(kind.size, 0);
  queue_patch_at(kind.patch, output_position() - kind.size);
  return p;
}

// The expression items of dcw and dcd, aligned to their width first.
void value_list(const std::uint8_t* p, const ItemKind& kind) {
  align_location(kind.size);
  list_refresh_location();
  do p = value_item(p, kind);
  while (next_item(&p));
}

// A quoted string that is a whole dcb item (followed by a comma or the end of
// the line): its characters are stored and the text after it returned;
// nullptr for anything else.
const std::uint8_t* string_item(const std::uint8_t* p) {
  if (!is_string_token(*p)) return nullptr;
  const std::uint8_t* close = p + 1;
  while (*close && *close != *p) ++close;
  if (!*close || (close[1] != ',' && close[1] != 0)) return nullptr;
  emit_bytes(p + 1, static_cast<std::size_t>(close - (p + 1)));
  return close + 1;
}

// The digits of a hex line, checked before anything is stored; returns their number.
std::size_t count_hex_digits(const std::uint8_t* p) {
  const std::uint8_t* q = p;
  for (; *q; ++q) {
    if (hex_digit(*q) >= 0) continue;
    set_arg(0, *q);
    error_and_recover("Non-hexadecimal character '%c' encountered");
  }
  const auto n = static_cast<std::size_t>(q - p);
  if (n % 2) error_and_recover("Odd number of nibbles specified");
  return n;
}

constexpr std::size_t HexChunk = 256;

}  // namespace

void directive_dcb(const std::uint8_t* p) {
  do {
    const std::uint8_t* after = string_item(p);
    p = after ? after : value_item(p, ByteItem);
  } while (next_item(&p));
}

void directive_dcw(const std::uint8_t* p) { value_list(p, HalfItem); }

void directive_dcd(const std::uint8_t* p) { value_list(p, WordItem); }

void directive_hex(const std::uint8_t* p) {
  std::size_t bytes = count_hex_digits(p) / 2;
  std::uint8_t chunk[HexChunk];
  while (bytes) {
    const std::size_t n = bytes < HexChunk ? bytes : HexChunk;
    for (std::size_t i = 0; i < n; ++i, p += 2)
      chunk[i] = static_cast<std::uint8_t>(hex_digit(p[0]) << 4 | hex_digit(p[1]));
    emit_bytes(chunk, n);
    bytes -= n;
  }
}

}  // namespace pkt
