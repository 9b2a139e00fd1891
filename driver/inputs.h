// Input names: wildcard expansion, classification by extension and the `-x` language words.
#pragma once

#include <string>

#include "driver_state.h"

namespace hcdrv {

// Appends the files matching `pattern` (wildcards in the last component) to `input_files`;
// directories are skipped and a name that matches nothing is dropped without a word.
void expand_input(Driver& d, const std::string& pattern);

FileKind classify_file(const std::string& name);

// The `-x` words; false for a word that is not one of them.
bool language_from_word(const std::string& word, FileKind& kind);

}  // namespace hcdrv
