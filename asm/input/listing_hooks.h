// The points where the line reader hands lines to the listing: the pending
// image written before the next line is read, a line of file text captured as
// it starts, and a line of memory text once it is in the LineBuffer. The run
// layer installs them when a listing file is open; the reader tests `on`
// alone when none is written.
#pragma once

namespace pkt {

struct ListingHooks {
  bool on = false;  // a listing file is open and writable
  // Before each line is read: the previous line's image is written.
  void (*flush)() = [] {};
  // At the start of a line of file text, before it is copied.
  void (*capture_file_line)() = [] {};
  // After a line of memory text (macro or loop expansion, the prelude) was
  // copied into the LineBuffer.
  void (*memory_line)() = [] {};
};

}  // namespace pkt
