// Listing file state: the file named fourth on the command line, created at
// start-up and kept even after errors.
#pragma once
#include <string>

namespace pkt {

// Creates the listing file at start-up; false when it cannot be created.
bool open_listing(const std::string& name);
// Closes the listing file if it is open.
void close_listing();

}  // namespace pkt
