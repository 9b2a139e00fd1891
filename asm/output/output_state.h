// The state of the output writers: the output files of the run, the symbol file,
// the listing file, the unit number and the register block of download mode.
// Reached through output_state().
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/layer_state.h"
#include "output/listing_state.h"

namespace pkt {

namespace host {
struct File;
}

struct OutputFile {
  host::File* handle;  // nullptr once closed
  std::string name;    // the name it was created under
  int number = 0;      // 0: the main output file; 1 to 253: a group's file
};

// Register slots of download mode's register block; the entry point goes to
// EntryPointSlot.
inline constexpr std::size_t RegisterSlots = 64;
inline constexpr std::uint32_t EntryPointSlot = 60;
inline constexpr std::uint8_t MaxUnit = 255;

struct OutputState {
  std::vector<OutputFile> files;  // at most 254
  OutputFile symbol_file{nullptr, {}};
  ListingState listing;
  std::uint8_t unit = 0;  // from 'unit'; 0 when absent
  bool unit_given = false;
  std::uint32_t registers[RegisterSlots] = {};  // download mode
};

inline OutputState& output_state() { return bound_state<OutputState>(); }

}  // namespace pkt
