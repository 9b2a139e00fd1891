// What both option tables share: where an option is being read, its token and parameter,
// and the handlers that pass the token on as it stands.
#pragma once

#include <string>

#include "driver_state.h"
#include "status.h"

namespace hcdrv {

// Where an option is being read: `start` is its `-`, `cursor` the byte after the word or letter.
struct OptionCursor {
  const char* start;
  const char*& cursor;
};

// The handler of a row of either option table.
using OptionHandler = int (*)(Driver&, OptionCursor);

// Appends `text` to a tool's argument list.
void to_list(ArgList& list, const std::string& text);

// The whole option token, read again from its `-`; the cursor ends after it.
std::string option_token(OptionCursor at);

// Reads the parameter that follows after any blanks; status_failed (after the message for
// `option`) when the end of the command string comes first.
int read_parameter(const char*& cursor, const char* option, std::string& out);

// The token as it stands to the preprocessor, to the compilers, or to both.
int token_to_cpp(Driver& d, OptionCursor at);
int token_to_cc1(Driver& d, OptionCursor at);
int token_to_cpp_and_cc1(Driver& d, OptionCursor at);

}  // namespace hcdrv
