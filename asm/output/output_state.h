// The state of the output writers: the output files of the run, the symbol file
// and the listing file. Reached through output_state().
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/layer_state.h"

namespace pkt {

namespace host {
struct File;
}

struct OutputFile {
  host::File* handle;
  std::string name;  // the name it was created under
};

struct ListingState {
  host::File* file = nullptr;
  bool on = false;
  std::int32_t counter = 0;  // lines are listed while it is above 0
};

struct OutputState {
  std::vector<OutputFile> files;  // at most 254
  OutputFile symbol_file{nullptr, {}};
  ListingState listing;
};

inline OutputState& output_state() { return bound_state<OutputState>(); }

}  // namespace pkt
