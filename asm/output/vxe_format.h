// The vxe executable format: a header, then records that each begin with a
// code byte; all numbers little-endian.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pkt {

inline constexpr std::uint8_t VxeHeader[] = {'V', 'X', 'E', 1};

enum VxeRecord : std::uint8_t {
  VxeEnd = 0x00,       // none
  VxeLoad = 0x01,      // 32-bit address, 32-bit length n, then n bytes
  VxeRegister = 0x03,  // 16-bit register slot, 32-bit value
  VxeUnit = 0x08,      // 8-bit unit number
};

// The fields of the records before their data, with the code.
inline constexpr std::size_t VxeLoadHeaderSize = 1 + 4 + 4;
inline constexpr std::size_t VxeRegisterSize = 1 + 2 + 4;
inline constexpr std::size_t VxeUnitSize = 1 + 1;

}  // namespace pkt
