// The listing file's life: created at start-up, its line images collected in a
// buffer and written in large pieces while the next piece is collected, closed
// (and kept, even after errors) at the finish of the run. A failed write turns
// the listing off.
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

// Starts writing the buffer that filled (the write before it must have
// succeeded) and goes on filling the other one.
void write_buffer(ListingState& l) {
  const std::size_t n = l.buffered;
  if (!n) return;
  l.buffered = 0;
  const bool earlier_written = host::write_behind(l.file, l.buffer, n);
  l.buffer = l.buffer == l.buffers[0].get() ? l.buffers[1].get() : l.buffers[0].get();
  if (!earlier_written) write_failed(l);
}

}  // namespace

bool open_listing(const std::string& name) {
  ListingState& l = output_state().listing;
  l.file = host::open_write_behind(name);
  if (!l.file) return false;
  for (auto& b : l.buffers) b = std::make_unique_for_overwrite<char[]>(ListWriteBufferSize);
  l.buffer = l.buffers[0].get();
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
  return l.buffer + l.buffered;
}

void listing_keep(std::size_t n) { output_state().listing.buffered += n; }

}  // namespace pkt
