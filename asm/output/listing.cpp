// The listing file's life: created at start-up, its line images collected in a
// buffer and written in large pieces, closed (and kept, even after errors) at
// the finish of the run. A failed write turns the listing off.
#include "output/listing.h"

#include <cstring>

#include "core/diag.h"
#include "host/host.h"
#include "input/input_state.h"
#include "output/listing_file.h"
#include "output/output_state.h"

namespace pkt {

namespace {

// The listing's flag and the line reader's copy of it.
void set_on(bool on) {
  output_state().listing.on = on;
  input_state().listing.on = on;
}

// Closes the file and turns the listing off; false when closing failed.
bool close_file(ListingState& l) {
  const bool closed = host::close(l.file);
  l.file = nullptr;
  set_on(false);
  return closed;
}

[[noreturn]] void write_failed(ListingState& l) {
  close_file(l);
  fatal_error("Error writing list file");
}

void write_buffer(ListingState& l) {
  const std::size_t n = l.buffered;
  l.buffered = 0;
  if (n && !host::write(l.file, l.buffer.get(), n)) write_failed(l);
}

}  // namespace

bool open_listing(const std::string& name) {
  ListingState& l = output_state().listing;
  l.file = host::open_write(name);
  if (!l.file) return false;
  l.buffer = std::make_unique<char[]>(ListWriteBufferSize);
  l.buffered = 0;
  l.counter = 1;
  set_on(true);
  return true;
}

void close_listing() {
  ListingState& l = output_state().listing;
  if (!l.file) return;
  try {
    list_flush();
    write_buffer(l);
  } catch (const FatalError&) {
    return;  // reported, and the file is closed
  }
  if (!close_file(l)) report_error("Error writing list file");
}

void install_listing_seams() {
  input_state().listing = ListingHooks{false, list_flush, list_capture_line, list_expanded_line};
}

char* listing_image_room() {
  ListingState& l = output_state().listing;
  if (ListWriteBufferSize - l.buffered < ListImageSize) write_buffer(l);
  return l.buffer.get() + l.buffered;
}

void listing_keep(std::size_t n) { output_state().listing.buffered += n; }

}  // namespace pkt
