// The one external numbering of linkable output: sections, groups, exported and
// imported symbols and source files all take their 16-bit numbers from it.
#pragma once
#include <cstdint>

namespace pkt {

inline constexpr std::uint32_t MaxExternalNumber = 65535;
// What every object gets without linkable output, where nothing is numbered.
inline constexpr std::uint16_t UnlinkedExtNumber = 1;

// Takes the next external number; more than 65535 is the fatal
// "Too many external symbols ( > 65535 )". Without linkable output it is
// always UnlinkedExtNumber and the counter does not advance.
std::uint16_t take_ext_number();

}  // namespace pkt
