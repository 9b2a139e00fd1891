// Writing line images to the listing file (for the listing's own parts).
#pragma once
#include <cstddef>

namespace pkt {

// Room for a line image (ListImageSize bytes) at the end of the file's
// buffer, the buffer written out first when it has less; a failed write closes
// the file, turns the listing off and raises the fatal error "Error writing
// list file".
char* listing_image_room();
// Keeps the first n bytes of the image built at the room given last.
void listing_keep(std::size_t n);

}  // namespace pkt
