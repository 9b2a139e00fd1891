// Listing file state: the file named fourth on the command line, created at
// start-up and kept even after errors.
#pragma once
#include <cstdint>
#include <string>

namespace pkt {

namespace host {
struct File;
}

struct ListingState {
  host::File* file = nullptr;
  bool on = false;
  std::int32_t counter = 0;  // lines are listed while it is above 0
};

// Creates the listing file at start-up; false when it cannot be created.
bool open_listing(const std::string& name);
// Closes the listing file if it is open.
void close_listing();

}  // namespace pkt
