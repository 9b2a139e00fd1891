// The single-letter option table, tried when no option word matched.
#include <cstring>

#include "console.h"
#include "inputs.h"
#include "messages.h"
#include "names.h"
#include "options.h"
#include "target.h"

namespace hcdrv {
namespace {

// Dispatches an option by its first letter and files its value in the driver's option lists.
// parse_letter_option finds the table row and moves the cursor past the letter, so each handler
// starts at the text behind it. Handlers take the position by value, return a status, and mostly
// append to the lists for the preprocessor, compiler, assembler or linker. `-G` is instead left to
// the target descriptor, while `-o` and `-x` set single fields.
int g_option(Driver& d, OptionCursor at) { return d.target->handle_g_option(d.options, at.cursor); }

int include_dir(Driver& d, OptionCursor at) {
  std::string dir;
  if (read_parameter(at.cursor, "-I", dir) != status_ok) return status_failed;
  to_list(d.options.cpp_args, "-I" + dir);
  return status_ok;
}

int library_dir(Driver& d, OptionCursor at) {
  std::string dir;
  if (read_parameter(at.cursor, "-L", dir) != status_ok) return status_failed;
  to_list(d.options.library_dirs, dir);
  return status_ok;
}

int optimise(Driver& d, OptionCursor at) {
  // The cursor is past the `O`: plain `-O` and `-O2` define the macro, `-O0` does not. The option
  // itself goes to the compiler either way.
  if (*at.cursor != '0') to_list(d.options.cpp_args, "-D__OPTIMIZE__");
  return token_to_cc1(d, at);
}

// Appends each comma-separated item of `list` with `prefix` in front (empty items are skipped).
void items_to_list(ArgList& target, const std::string& list, const char* prefix) {
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    // With prefix `-`, the list `a,,b` adds `-a` and `-b`.
    if (end > start) to_list(target, prefix + list.substr(start, end - start));
    start = end + 1;
  }
}

int warning_or_pass_through(Driver& d, OptionCursor at) {
  std::string token = option_token(at);
  const struct {
    const char* head;
    ArgList DriverOptions::*list;
    const char* prefix;
  } pass_through[] = {
      {"-Wa,", &DriverOptions::as_args, "-"},
      {"-Wp,", &DriverOptions::cpp_args, "-"},
      {"-Wl,", &DriverOptions::linker_args, "/"},
  };
  for (const auto& row : pass_through)
    if (token.starts_with(row.head)) {
      items_to_list(d.options.*row.list, token.substr(std::strlen(row.head)), row.prefix);
      return status_ok;
    }
  // Any other `-W` option is a warning switch that both the preprocessor and the compiler receive
  // whole.
  to_list(d.options.cpp_args, token);
  to_list(d.options.cc1_args, token);
  return status_ok;
}

int linker_option(Driver& d, OptionCursor at) {
  const size_t head = static_cast<size_t>(at.cursor - at.start);  // the `-X`
  // Drops the `-X` and puts the linker's switch character in front: `-Xmap` becomes `/map`.
  to_list(d.options.linker_args, "/" + option_token(at).substr(head));
  return status_ok;
}

int thumb_interwork(Driver& d, OptionCursor) {
  to_list(d.options.cc1_args, "-mthumb-interwork");
  return status_ok;
}

int library(Driver& d, OptionCursor at) {
  std::string name;
  if (read_parameter(at.cursor, "-l", name) != status_ok) return status_failed;
  ensure_extension(name, "lib");
  to_list(d.options.libraries, name);
  return status_ok;
}

int output(Driver& d, OptionCursor at) {
  // A second `-o` is refused before its parameter is read, so the first name stays.
  if (!d.options.output.empty()) {
    say("%s", msg::multiple_outputs);
    return status_failed;
  }
  return read_parameter(at.cursor, "-o", d.options.output);
}

int language(Driver& d, OptionCursor at) {
  std::string word;
  if (read_parameter(at.cursor, "-x", word) != status_ok) return status_failed;
  // The word `none` stores linker_input, which returns later inputs to classification by
  // extension.
  if (!language_from_word(word, d.language)) {
    say("%s", msg::unknown_language);
    return status_failed;
  }
  return status_ok;
}

// Each character of `letters` selects the row's handler, so related options can share one row. A
// letter should stand in one row only, as the first match wins.
const struct {
  const char* letters;
  OptionHandler handle;
} letter_table[] = {
    {"ADPU", token_to_cpp}, {"G", g_option},        {"I", include_dir},
    {"L", library_dir},     {"O", optimise},        {"W", warning_or_pass_through},
    {"X", linker_option},   {"dfgm", token_to_cc1}, {"i", thumb_interwork},
    {"l", library},         {"o", output},          {"x", language},
};

}  // namespace

int parse_letter_option(Driver& d, OptionCursor at) {
  char letter = *at.cursor;
  // strchr also finds the terminating null, so without this test a lone dash would match the first
  // row.
  if (letter != '\0')
    for (const auto& row : letter_table)
      if (std::strchr(row.letters, letter)) {
        ++at.cursor;
        return row.handle(d, at);
      }
  say(msg::unknown_option, at.cursor);
  return status_failed;
}

}  // namespace hcdrv
