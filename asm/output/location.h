// The location counter and the current section, as statements see them.
#pragma once
#include <cstdint>

namespace pkt {

struct Section;

struct LocationState {
  std::uint32_t pc = 0;          // the location counter
  Section* section = nullptr;    // the current section; nullptr when none
  bool sections_in_use = false;  // a section directive has been seen
  std::int32_t rs = 0;           // the __rs offset counter (rb, rw, rd, rsset, rsreset)
};

}  // namespace pkt
