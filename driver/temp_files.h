// Temporary files: numbered HX names in the temporary directory, deleted at the end of the run.
#pragma once

#include <string>

#include "driver_state.h"

namespace hcdrv {

// Creates a new, empty temporary file and records it in `temp_files`; returns its name
// with `/` separators. Ends the run (RunEnd with exit_failure) when no file can be made.
std::string make_temp_file(Driver& d);

// Deletes the recorded files and empties the list, unless -save-temps was given.
void delete_temp_files(Driver& d);

}  // namespace hcdrv
