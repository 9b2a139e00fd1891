// The command-line parser and its table of option words.
#include "options.h"

#include <cstring>

#include "console.h"
#include "host.h"
#include "inputs.h"
#include "messages.h"
#include "size_limits.h"
#include "target.h"
#include "targets.h"
#include "tokenizer.h"

namespace hcdrv {
namespace {

// Bounds the recursion through `@file`, so a command file that names itself ends in a message
// instead of using up the stack.
constexpr int max_command_file_depth = 64;

// `prefix` also accepts a longer word: the `pedantic` row takes `-pedantic-errors` too, and its
// handler passes on the token as written.
enum class Match { whole, prefix };

// The token is read only to move the cursor past it. `at` is a copy, but its `cursor` member is a
// reference, so the caller's cursor moves.
int drop_token(Driver&, OptionCursor at) {
  option_token(at);
  return status_ok;
}

// Other targets ignore the option. By now `run_steps` has copied `default_entry` and called
// `add_default_options` on the old target; the swap can skip both steps only because the two PDA
// rows have the same entry and neither PDA class overrides that method.
int thumb(Driver& d, OptionCursor) {
  if (d.target->target_tag.starts_with("ZCPKT")) d.target = make_pda_thumb_target();
  return status_ok;
}

// The option as written (the cursor is after its word), then its parameter.
int token_and_parameter_to_cpp(Driver& d, OptionCursor at) {
  // Must be copied before `read_parameter` moves the cursor, or the copy would take in the
  // parameter as well.
  std::string option(at.start, at.cursor);
  std::string parameter;
  if (read_parameter(at.cursor, option.c_str(), parameter) != status_ok) return status_failed;
  // Both items are appended only once the parameter has been read, so a missing one leaves
  // `cpp_args` as it was. `-include a.h` becomes two arguments, `-include` and `a.h`.
  to_list(d.options.cpp_args, option);
  to_list(d.options.cpp_args, parameter);
  return status_ok;
}

int dependencies(Driver& d, OptionCursor at) {
  // This mode makes `compile_and_link` return before the link.
  d.mode.preprocess_only = true;
  return token_to_cpp(d, at);
}

// Unlike `dependencies`, this leaves the mode flags alone, so the option by itself does not stop
// the run before the link. `%b.d` goes in as a separate argument right after the token.
int dependency_file(Driver& d, OptionCursor at) {
  token_to_cpp(d, at);
  to_list(d.options.cpp_args, "%b.d");
  return status_ok;
}

// The preprocessor is not given `-ansi` itself but the three arguments listed here.
int ansi(Driver& d, OptionCursor) {
  to_list(d.options.cc1_args, "-ansi");
  for (const char* arg : {"-trigraphs", "-$", "-D__STRICT_ANSI__"}) to_list(d.options.cpp_args, arg);
  d.mode.ansi = true;
  return status_ok;
}

// One handler is made per flag and value, so a table row can hold a plain function pointer with no
// extra data. `-nostdlib` is the row that clears its flag; the other rows set theirs.
template <bool ModeFlags::*flag, bool value>
int set_mode(Driver& d, OptionCursor) {
  d.mode.*flag = value;
  return status_ok;
}

int verbose(Driver& d, OptionCursor) {
  // The flag is acted on only after the whole command string is parsed, so the version line is
  // that of the final target, even when `-thumb` comes after `-v`.
  d.mode.verbose = true;
  to_list(d.options.cpp_args, "-v");
  to_list(d.options.cc1_args, "-version");
  return status_ok;
}

int underscores(Driver& d, OptionCursor) {
  to_list(d.options.as_args, "-u");
  return status_ok;
}

// Replaces the target's default entry, which `run_steps` stores before parsing. If the option is
// repeated, the last one wins.
int entrypoint(Driver& d, OptionCursor at) {
  return read_parameter(at.cursor, "-entrypoint", d.options.entry_point);
}

int linkscript(Driver& d, OptionCursor at) {
  return read_parameter(at.cursor, "-linkscript", d.options.link_script);
}

// `args` is bound at compile time to one of the arrays below, and the loop takes its length from
// the array type.
template <const auto& args, bool to_cc1>
int fixed_args(Driver& d, OptionCursor) {
  for (const char* arg : args) {
    to_list(d.options.cpp_args, arg);
    if (to_cc1) to_list(d.options.cc1_args, arg);
  }
  return status_ok;
}

// Named arrays are needed because a string literal cannot be a template argument.
constexpr const char* kanji_args[] = {"-kanji"};
constexpr const char* trigraph_args[] = {"-trigraphs"};
constexpr const char* traditional_args[] = {"-traditional"};

struct OptionRow {
  const char* word;
  Match match;
  // Read only for prefix rows, where it must equal the length of `word`; whole rows leave it 0.
  size_t prefix_length;
  OptionHandler handle;
};

// Tried from top to bottom after the `-`; the first row that matches decides.
const OptionRow option_table[] = {
    {"arm", Match::prefix, 3, drop_token},
    {"thumb", Match::whole, 0, thumb},
    {"nostdinc", Match::prefix, 8, token_to_cpp},
    {"C", Match::whole, 0, token_to_cpp},
    {"H", Match::whole, 0, token_to_cpp},
    {"pedantic", Match::prefix, 8, token_to_cpp_and_cc1},
    {"w", Match::whole, 0, token_to_cpp_and_cc1},
    {"idirafter", Match::whole, 0, token_and_parameter_to_cpp},
    {"include", Match::whole, 0, token_and_parameter_to_cpp},
    {"imacros", Match::whole, 0, token_and_parameter_to_cpp},
    {"iprefix", Match::whole, 0, token_and_parameter_to_cpp},
    {"iwithprefix", Match::whole, 0, token_and_parameter_to_cpp},
    {"iwithprefixbefore", Match::whole, 0, token_and_parameter_to_cpp},
    {"isystem", Match::whole, 0, token_and_parameter_to_cpp},
    {"a", Match::whole, 0, token_to_cc1},
    {"p", Match::whole, 0, token_to_cc1},
    {"pg", Match::whole, 0, token_to_cc1},
    {"M", Match::whole, 0, dependencies},
    {"MM", Match::whole, 0, dependencies},
    {"MD", Match::whole, 0, dependency_file},
    {"MMD", Match::whole, 0, dependency_file},
    {"MG", Match::whole, 0, token_to_cpp},
    {"ansi", Match::whole, 0, ansi},
    {"S", Match::whole, 0, set_mode<&ModeFlags::assembly_only, true>},
    {"E", Match::whole, 0, set_mode<&ModeFlags::preprocess_only, true>},
    {"c", Match::whole, 0, set_mode<&ModeFlags::compile_only, true>},
    {"v", Match::whole, 0, verbose},
    {"comments-c++", Match::whole, 0, set_mode<&ModeFlags::cxx_comments, true>},
    {"underscores", Match::whole, 0, underscores},
    {"entrypoint", Match::whole, 0, entrypoint},
    {"undef", Match::whole, 0, set_mode<&ModeFlags::undef, true>},
    {"kanji", Match::whole, 0, fixed_args<kanji_args, false>},
    {"save-temps", Match::whole, 0, set_mode<&ModeFlags::save_temps, true>},
    {"trigraphs", Match::whole, 0, fixed_args<trigraph_args, false>},
    {"traditional-cpp", Match::whole, 0, fixed_args<traditional_args, false>},
    {"traditional", Match::whole, 0, fixed_args<traditional_args, true>},
    {"nostdlib", Match::whole, 0, set_mode<&ModeFlags::use_stdlib, false>},
    {"linkscript", Match::whole, 0, linkscript},
};

bool row_matches(const OptionRow& row, const char*& cursor) {
  // A prefix match does not move the cursor, so the handler of such a row has to consume the token
  // through `option_token`. Otherwise parsing would go on at the option's own letters and take
  // `arm` for an input name.
  if (row.match == Match::prefix) return std::strncmp(cursor, row.word, row.prefix_length) == 0;
  return match_option(cursor, row.word, true);
}

// An option: the cursor is on its `-`.
int parse_option(Driver& d, const char*& cursor) {
  // `start` keeps the position of the `-` so that handlers can read the token again. `cursor` is
  // the caller's own, so whatever a handler consumes is skipped in `parse_command_string` too.
  const char* start = cursor++;
  OptionCursor at{start, cursor};
  for (const OptionRow& row : option_table)
    if (row_matches(row, cursor)) return row.handle(d, at);
  return parse_letter_option(d, at);
}

// `+e...` goes to the compilers with a `-` in front; any other `+` option is unknown.
int parse_plus_option(Driver& d, const char*& cursor) {
  // For a lone `+` at the end of the string this reads the terminating zero, so it is reported as
  // unknown.
  if (cursor[1] != 'e') {
    say(msg::unknown_option, cursor);
    return status_failed;
  }
  to_list(d.options.cc1_args, "-" + read_token(cursor));
  return status_ok;
}

int parse_command_file(Driver& d, const std::string& name) {
  std::string text;
  int status = host::read_file(name, text, max_command_file_size);
  // Tested before the general failure, which would otherwise report an oversized file as one that
  // cannot be opened.
  if (status == host::status_too_large) {
    say(msg::command_file_too_large, name.c_str(), max_command_file_size);
    return status_failed;
  }
  if (status != status_ok) {
    say(msg::cannot_open_command_file, name.c_str());
    return status_failed;
  }
  // The count is 0 while the command line itself is parsed, so 64 files can be nested and the 65th
  // is refused.
  if (d.command_file_depth >= max_command_file_depth) {
    say(msg::command_files_too_deep, name.c_str());
    return status_failed;
  }
  ++d.command_file_depth;
  // The file's text is parsed at the place of its `@name`, before the rest of the outer string.
  // Parsing stops at the first zero byte, and `text` has to outlive the call because the cursor
  // points into it.
  status = parse_command_string(d, text.c_str());
  --d.command_file_depth;
  return status;
}

}  // namespace

// Stops at the first failure and keeps what earlier options have stored. Each branch has to move
// the cursor forward, or the loop would not end.
int parse_command_string(Driver& d, const char* text) {
  const char* cursor = text;
  while (*cursor) {
    if (is_blank(*cursor)) {
      ++cursor;
    } else if (*cursor == '-') {
      if (parse_option(d, cursor) != status_ok) return status_failed;
    } else if (*cursor == '+') {
      if (parse_plus_option(d, cursor) != status_ok) return status_failed;
    } else if (*cursor == '@') {
      ++cursor;
      if (parse_command_file(d, read_token(cursor)) != status_ok) return status_failed;
    } else {
      expand_input(d, read_token(cursor));
    }
  }
  return status_ok;
}

}  // namespace hcdrv
