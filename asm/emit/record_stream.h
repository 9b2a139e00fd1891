// Appending raw records to the record stream. The emission seam (emission.h)
// builds its records on these; nothing outside emit/ writes the stream.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pkt {

// Room for a record of n bytes at the end of the stream (a new block is
// started, and a continuation record written, when the current one is full);
// the caller fills exactly n bytes.
std::uint8_t* stream_append(std::size_t n);

// Field writers over a record being filled; each returns the next field.
template <class T>
std::uint8_t* put_field(std::uint8_t* p, const T& value) {
  std::memcpy(p, &value, sizeof value);
  return p + sizeof value;
}
inline constexpr std::size_t PositionSize = sizeof(const std::uint8_t*);
inline constexpr std::size_t PointerSize = sizeof(const void*);

// Starts a new stream block if the current one has EmitBlockSwitchAt bytes in use.
void stream_statement_rule();

}  // namespace pkt
