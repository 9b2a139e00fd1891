// What both option tables share: where an option is being read, its token and parameter,
// and the handlers that pass the token on as it stands.
#include "option_common.h"

#include "console.h"
#include "messages.h"
#include "tokenizer.h"

namespace hcdrv {

void to_list(ArgList& list, const std::string& text) { list.push_back({text, plain_tag}); }

std::string option_token(OptionCursor at) {
  at.cursor = at.start;
  return read_token(at.cursor);
}

int read_parameter(const char*& cursor, const char* option, std::string& out) {
  skip_blanks(cursor);
  if (*cursor == '\0') {
    say(msg::missing_parameter, option);
    return status_failed;
  }
  out = read_token(cursor);
  return status_ok;
}

int token_to_cpp(Driver& d, OptionCursor at) {
  to_list(d.options.cpp_args, option_token(at));
  return status_ok;
}

int token_to_cc1(Driver& d, OptionCursor at) {
  to_list(d.options.cc1_args, option_token(at));
  return status_ok;
}

int token_to_cpp_and_cc1(Driver& d, OptionCursor at) {
  std::string token = option_token(at);
  to_list(d.options.cpp_args, token);
  to_list(d.options.cc1_args, token);
  return status_ok;
}

}  // namespace hcdrv
