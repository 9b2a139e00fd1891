// The tokenizer under the option parser.
#include "tokenizer.h"

#include <cstring>

namespace hcdrv {
namespace {

// A quoted token ends right after this many quote characters, of either kind.
constexpr int quotes_per_token = 2;

bool is_quote(char c) { return c == '"' || c == '\''; }

bool quote_before_blank(const char* p) {
  for (; *p && !is_blank(*p); ++p)
    if (is_quote(*p)) return true;
  return false;
}

}  // namespace

void skip_blanks(const char*& cursor) {
  while (is_blank(*cursor)) ++cursor;
}

std::string read_token(const char*& cursor) {
  const char* start = cursor;
  if (quote_before_blank(cursor)) {
    int quotes = 0;
    while (*cursor && quotes < quotes_per_token)
      if (is_quote(*cursor++)) ++quotes;
  } else {
    while (*cursor && !is_blank(*cursor)) ++cursor;
  }
  return std::string(start, cursor);
}

bool match_option(const char*& cursor, std::string_view word, bool advance) {
  if (std::strncmp(cursor, word.data(), word.size()) != 0) return false;
  char after = cursor[word.size()];
  if (after != '\0' && !is_blank(after)) return false;
  if (advance) cursor += word.size();
  return true;
}

}  // namespace hcdrv
