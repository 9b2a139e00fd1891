// The tokenizer under the option parser: blanks, tokens (with a quoted mode) and option words.
#pragma once

#include <string>
#include <string_view>

namespace hcdrv {

// A blank is a byte from 1 to 32 (the space); bytes from 128 up belong to names.
inline bool is_blank(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u != '\0' && u <= ' ';
}

void skip_blanks(const char*& cursor);

// One token at the cursor: the run of bytes up to the next blank, or, when a quote comes
// before that blank, everything up to and including the second quote. Empty at a blank.
std::string read_token(const char*& cursor);

// True when the text at the cursor is `word` followed by a blank or the end.
bool match_option(const char*& cursor, std::string_view word, bool advance);

}  // namespace hcdrv
