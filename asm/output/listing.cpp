// The listing file's life: created at start-up, closed (and kept, even after
// errors) at the finish of the run. The line images written into it come later.
#include "output/listing.h"

#include "host/host.h"
#include "output/output_state.h"

namespace pkt {

bool open_listing(const std::string& name) {
  ListingState& l = output_state().listing;
  l.file = host::open_write(name);
  if (!l.file) return false;
  l.on = true;
  l.counter = 1;
  return true;
}

void close_listing() {
  ListingState& l = output_state().listing;
  if (!l.file) return;
  host::close(l.file);
  l.file = nullptr;
  l.on = false;
}

}  // namespace pkt
