// The output files of a run (object, executable, binary or S-record files and
// the symbol file): created by name, closed at the finish of the run and deleted
// there when the assembly counted errors.
#pragma once
#include <string>

namespace pkt {

namespace host {
struct File;
}

// Creates the main output file (number 0) from the object name with its default
// extension; does nothing without an object name. Reports "Could not open file
// '%s'" and returns false when it cannot be created.
bool open_output();
// Creates an output file and registers it; nullptr when it cannot be created.
host::File* create_output_file(const std::string& name);
// Closes every output file and the symbol file; deletes them when discard is set.
void finish_output_files(bool discard);

}  // namespace pkt
