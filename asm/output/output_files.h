// The output files of a run (object, executable, binary or S-record files and
// the symbol file): created by name, closed at the finish of the run and deleted
// there when the assembly counted errors.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pkt {

namespace host {
struct File;
}

struct OutputFile {
  host::File* handle;
  std::string name;  // the name it was created under
};

struct OutputState {
  std::vector<OutputFile> files;  // at most 254
  OutputFile symbol_file{nullptr, {}};
  // External numbers given out so far: one numbering from 1, shared by sections,
  // groups, exported and imported symbols and source files.
  std::uint32_t ext_numbers_used = 0;
};

// Takes the next external number; more than 65535 is the fatal
// "Too many external symbols ( > 65535 )".
std::uint16_t take_ext_number();

// Creates the main output file (number 0) from the object name with its default
// extension; does nothing without an object name. Reports "Could not open file
// '%s'" and returns false when it cannot be created.
bool open_output();
// Creates an output file and registers it; nullptr when it cannot be created.
host::File* create_output_file(const std::string& name);
// Closes every output file and the symbol file; deletes them when discard is set.
void finish_output_files(bool discard);

}  // namespace pkt
