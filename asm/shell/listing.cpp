// The listing file's life: created at start-up, closed (and kept, even after
// errors) at the finish of the run. The line images written into it come later.
#include "shell/listing.h"

#include "shell/host.h"
#include "shell/state.h"

namespace pkt {

bool open_listing(const std::string& name) {
  ListingState& l = state().listing;
  l.file = host::open_write(name);
  if (!l.file) return false;
  l.on = true;
  l.counter = 1;
  return true;
}

void close_listing() {
  ListingState& l = state().listing;
  if (!l.file) return;
  host::close(l.file);
  l.file = nullptr;
  l.on = false;
}

}  // namespace pkt
