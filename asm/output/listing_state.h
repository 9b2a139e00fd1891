// The listing's state: the file and its write buffers, the list counter, and
// the image of the line waiting to be written with the code store position its
// bytes start at.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace pkt {

namespace host {
struct File;
}
struct EmitBlock;

// The line image and its fixed columns (0-based here; the columns 1, 10, 28,
// 29 and 31 of the listing).
inline constexpr std::size_t ListImageSize = 256;
inline constexpr std::size_t ListLocationColumn = 0;
inline constexpr std::size_t ListBytesColumn = 9;
inline constexpr std::size_t ListMoreColumn = 27;   // '+': more bytes than are shown
inline constexpr std::size_t ListMacroColumn = 28;  // 'M': macro or loop expansion
inline constexpr std::size_t ListTextColumn = 30;
inline constexpr std::size_t ListLineEndSize = 2;  // CR LF
// Source text beyond this many characters is cut off inside the image.
inline constexpr std::size_t ListTextRoom = ListImageSize - ListTextColumn - ListLineEndSize;
inline constexpr std::size_t ListShownBytes = 8;
// The list counter's forced-on value ('list' without operand).
inline constexpr std::int32_t ListForcedOn = 2147483647;
// Line images are collected in one of two buffers of this size; a full one is
// written while the other fills.
inline constexpr std::size_t ListWriteBufferSize = std::size_t{1} << 20;
static_assert(ListWriteBufferSize >= ListImageSize);

struct ListingState {
  host::File* file = nullptr;
  bool on = false;            // the file is open and no write has failed
  std::int32_t counter = 0;   // lines are listed while it is above 0
  bool past_prelude = false;  // a line of file text has been read
  // The pending image: length bytes up to and including its line end; 0 when
  // nothing is pending. It is built in place at the end of the write buffer,
  // which has room for ListImageSize bytes there, and kept by counting it in.
  char* image = nullptr;
  std::size_t length = 0;
  bool from_memory = false;  // the pending line is memory text
  // Where the pending line's bytes start in the code store.
  const EmitBlock* mark_block = nullptr;
  const std::uint8_t* mark = nullptr;
  std::uint32_t location = 0;      // the pending line's location, put in the image when it is written
  std::unique_ptr<char[]> buffers[2];  // ListWriteBufferSize bytes each once the file is open
  char* buffer = nullptr;               // the one filling
  std::size_t buffered = 0;
};

}  // namespace pkt
