// Writing line images to the listing file (for the listing's own parts).
#pragma once
#include <cstddef>

namespace pkt {

// Appends n bytes (at most a line image) to the file's buffer, writing the
// buffer out when it is full; a failed write closes the file, turns the
// listing off and raises the fatal error "Error writing list file".
void listing_write(const char* text, std::size_t n);

}  // namespace pkt
