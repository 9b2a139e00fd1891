// Joins a command and splits a command line again by the Microsoft C runtime's rules.
#include "crt_command_line.h"

namespace hcdrv {
namespace {

bool is_separator(char c) { return c == ' ' || c == '\t'; }

// The program name: quotes toggle grouping and are removed; backslashes are literal.
std::string read_program_name(std::string_view line, size_t& p) {
  std::string name;
  bool in_quote = false;
  for (; p < line.size(); ++p) {
    char c = line[p];
    if (c == '"') {
      in_quote = !in_quote;
      continue;
    }
    if (!in_quote && is_separator(c)) break;
    name += c;
  }
  return name;
}

// One argument after the program name, with the backslash and quote rules.
std::string read_argument(std::string_view line, size_t& p) {
  std::string arg;
  bool in_quote = false;
  while (true) {
    size_t backslashes = 0;
    while (p < line.size() && line[p] == '\\') {
      ++p;
      ++backslashes;
    }
    bool copy = true;
    if (p < line.size() && line[p] == '"') {
      if (backslashes % 2 == 0) {
        if (in_quote && p + 1 < line.size() && line[p + 1] == '"') {
          ++p;  // two quotes inside a quoted part give one literal quote
        } else {
          copy = false;
          in_quote = !in_quote;
        }
      }
      backslashes /= 2;
    }
    arg.append(backslashes, '\\');
    if (p >= line.size() || (!in_quote && is_separator(line[p]))) break;
    if (copy) arg += line[p];
    ++p;
  }
  return arg;
}

}  // namespace

std::string join_command_line(const std::vector<std::string>& elements) {
  std::string line;
  for (size_t i = 0; i < elements.size(); ++i) {
    if (i) line += ' ';
    line += elements[i];
  }
  return line;
}

std::vector<std::string> split_command_line(std::string_view line) {
  std::vector<std::string> args;
  size_t p = 0;
  args.push_back(read_program_name(line, p));
  while (true) {
    while (p < line.size() && is_separator(line[p])) ++p;
    if (p >= line.size()) break;
    args.push_back(read_argument(line, p));
  }
  return args;
}

}  // namespace hcdrv
