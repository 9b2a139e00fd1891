// The line images of the listing: captured as a line starts (in place in the
// file's write buffer), completed by the statement (a new location after
// alignment, an equate's value) and kept with the line's bytes before the next
// line is read, or dropped.
#include <cstring>

#include "core/core_state.h"
#include "emit/emit_state.h"
#include "input/input_state.h"
#include "output/listing.h"
#include "output/listing_file.h"
#include "output/listing_image.h"
#include "output/output_state.h"
#include "sections/sections.h"

namespace pkt {

namespace {

constexpr int WordDigits = 8;

ListingState& listing() { return output_state().listing; }

void mark_here(ListingState& l) {
  const BlockChain& code = emit_state().code;
  l.mark_block = code.current;
  l.mark = code.out;
  l.location = sections_state().loc.pc;
}

// A new image: blank fields, the location and the output position now.
void start_image(ListingState& l, bool from_memory) {
  l.image = listing_image_room();
  std::memset(l.image, ' ', ListTextColumn);
  l.from_memory = from_memory;
  mark_here(l);
}

void end_image(ListingState& l, std::size_t text_length) {
  char* end = l.image + ListTextColumn + text_length;
  end[0] = '\r';
  end[1] = '\n';
  l.length = ListTextColumn + text_length + ListLineEndSize;
}

bool listed(const ListingState& l) {
  return l.on && l.counter > 0 && (!l.from_memory || core_state().settings.list_macros);
}

}  // namespace

void list_capture_line() {
  ListingState& l = listing();
  l.past_prelude = true;
  start_image(l, false);
  end_image(l, copy_raw_text(input_state().read_ptr, l.image + ListTextColumn));
}

void list_expanded_line() {
  ListingState& l = listing();
  // The prelude is read before the first line of file text.
  if (!core_state().settings.list_macros || !l.past_prelude) return;
  start_image(l, true);
  l.image[ListMacroColumn] = 'M';
  end_image(l, copy_decoded_text(input_state().line_buffer, l.image + ListTextColumn));
}

void list_refresh_location() {
  ListingState& l = listing();
  if (l.length) mark_here(l);
}

void list_equate_value(std::int32_t value) {
  ListingState& l = listing();
  if (!l.length) return;
  l.image[ListBytesColumn] = '=';
  put_hex(l.image + ListBytesColumn + 1, static_cast<std::uint32_t>(value), WordDigits);
}

void list_flush() {
  ListingState& l = listing();
  if (!l.length) return;
  const std::size_t n = l.length;
  l.length = 0;
  if (!listed(l)) return;
  put_hex(l.image + ListLocationColumn, l.location, WordDigits);
  put_generated_bytes(l.image + ListBytesColumn, l.image + ListMoreColumn, l.mark_block, l.mark);
  listing_keep(n);
}

void list_drop() { listing().length = 0; }

void list_conditioned_line() {
  if (!core_state().settings.list_conditioned) list_drop();
}

}  // namespace pkt
