// The location counter and the current section, as statements see them.
#pragma once
#include <cstdint>

namespace pkt {

struct Section;

struct LocationState {
  std::uint32_t pc = 0;          // the location counter
  std::uint32_t start_pc = 0;    // the location counter at the start of the statement
  Section* section = nullptr;    // the current section; nullptr when none
  bool sections_in_use = false;  // a section directive has been seen
};

}  // namespace pkt
