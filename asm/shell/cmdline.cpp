// Start-up settings: ORBARM, the command line or an @ command file, parsed into
// the switches, equates, include paths, file names and assembler options; then
// the checks on the file names, default extensions and the listing file.
#include "shell/cmdline.h"

#include <cctype>
#include <cstring>

#include "input/lexical.h"
#include "shell/host.h"
#include "shell/listing.h"
#include "shell/state.h"

namespace pkt {

namespace {

// Sizes of the fixed areas the settings live in; going past one is a start-up fault.
constexpr std::size_t CommandTextMax = 127;
constexpr std::size_t FileNameMax = 255;
constexpr std::size_t ListAreaSize = 1024;  // equates, include paths
constexpr std::size_t CommandFileMax = 16384;
constexpr char EndOfFileChar = 26;

// Switches that only set a flag (/d is accepted and does nothing).
struct FlagSwitch {
  char letter;
  bool Settings::*flag;
};
constexpr FlagSwitch FlagSwitches[] = {
    {'C', &Settings::list_conditioned},
    {'D', nullptr},
    {'G', &Settings::global_to_object},
    {'I', &Settings::status_display},
    {'K', &Settings::long_prelude},
    {'M', &Settings::list_macros},
    {'Q', &Settings::quiet},
    {'W', &Settings::equates_to_output},
    {'X', &Settings::undefined_as_xref},
};

// Assembler option letters; longer groups come before their one-letter prefix.
// 'L' takes a character instead of +/- and has no flag.
struct OptionLetters {
  const char* letters;
  bool AsmOptions::*flag;
};
constexpr OptionLetters OptionTable[] = {
    {"AN", &AsmOptions::an}, {"C", &AsmOptions::c}, {"D", &AsmOptions::d}, {"E", &AsmOptions::e},
    {"L", nullptr},          {"S", &AsmOptions::s}, {"V", &AsmOptions::v}, {"WS", &AsmOptions::ws},
    {"W", &AsmOptions::w},   {"X", &AsmOptions::x},
};

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Bytes a list takes in its area: each entry and its terminator.
std::size_t area_used(const std::vector<std::string>& list) {
  std::size_t n = 0;
  for (const auto& s : list) n += s.size() + 1;
  return n;
}

const OptionLetters* match_option(const char* p, std::size_t* length) {
  for (const auto& opt : OptionTable) {
    std::size_t n = std::strlen(opt.letters);
    std::size_t i = 0;
    while (i < n && p[i] && upper(p[i]) == opt.letters[i]) ++i;
    if (i == n) {
      *length = n;
      return &opt;
    }
  }
  return nullptr;
}

// Reads ORBARM or the command text (switches, then file names) into Settings.
class SettingsParser {
 public:
  explicit SettingsParser(Settings& s) : s_(s) {}
  bool parse(const char* text);
  const std::string& fault() const { return fault_; }

 private:
  bool fail(std::string message) {
    fault_ = std::move(message);
    return false;
  }
  void skip_blanks() {
    while (*p_ == ' ') ++p_;
  }
  bool parse_switch();
  bool parse_include_path();
  bool parse_equates();
  bool parse_options();
  bool parse_file_names();
  std::string* slot(int position);

  Settings& s_;
  const char* p_ = nullptr;
  std::string fault_;
};

bool SettingsParser::parse(const char* text) {
  p_ = text;
  for (skip_blanks(); *p_ == '/'; skip_blanks())
    if (!parse_switch()) return false;
  return parse_file_names();
}

bool SettingsParser::parse_switch() {
  ++p_;
  char letter = upper(*p_);
  if (letter) ++p_;
  for (const auto& sw : FlagSwitches) {
    if (sw.letter != letter) continue;
    if (sw.flag) s_.*sw.flag = true;
    return true;
  }
  switch (letter) {
    case 'L':
      if (s_.binary) return fail("Only one of /p and /l may be specified");
      s_.linkable = true;
      return true;
    case 'P':
      if (s_.linkable) return fail("Only one of /p and /l may be specified");
      s_.binary = true;
      if (upper(*p_) == 'S') {
        s_.srecords = true;
        ++p_;
      }
      return true;
    case 'Z':
      if (upper(*p_) == 'D') {
        s_.debug_info = true;
        ++p_;
      } else {
        s_.line_info = true;
      }
      return true;
    case 'J': return parse_include_path();
    case 'E': return parse_equates();
    case 'O': return parse_options();
  }
  if (letter >= 'A' && letter <= 'Z') return fail(std::string("Unknown option /") + letter);
  return fail("Error in assembler options");
}

bool SettingsParser::parse_include_path() {
  skip_blanks();
  std::string path;
  while (*p_ && *p_ != ' ') path += *p_++;
  if (path.empty()) return true;
  s_.include_paths.push_back(path);
  if (area_used(s_.include_paths) >= ListAreaSize) return fail("Too many include paths specified");
  return true;
}

// "/e a=1;B=2" stores "a = 1" and "b = 2": '=' gains blanks around it and letters
// go through the case-folding table in force.
bool SettingsParser::parse_equates() {
  while (*p_ == ' ' || *p_ == ';') ++p_;
  const std::uint8_t* fold = state().opts.fold;
  std::string equate;
  auto store = [&] {
    if (!equate.empty()) s_.equates.push_back(equate);
    equate.clear();
    return area_used(s_.equates) < ListAreaSize;
  };
  for (; *p_ && *p_ != ' '; ++p_) {
    char c = *p_;
    if (c == ';') {
      if (!store()) return fail("Too many equates specified");
    } else if (c == '=') {
      equate += " = ";
    } else if (std::isalpha(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 128) {
      equate += static_cast<char>(fold ? fold[static_cast<std::uint8_t>(c)] : c);
    } else {
      equate += c;
    }
  }
  if (!store()) return fail("Too many equates specified");
  return true;
}

bool SettingsParser::parse_options() {
  skip_blanks();
  if (!*p_) return fail("Expecting options after /O");
  const char* stop = nullptr;
  if (const char* fault = parse_asm_options(p_, &stop)) return fail(fault);
  p_ = stop;
  return true;
}

std::string* SettingsParser::slot(int position) {
  std::string* slots[] = {&s_.source, &s_.object, &s_.symbol, &s_.listing};
  return slots[position];
}

// Up to four names separated by commas; an empty position keeps what the slot had.
bool SettingsParser::parse_file_names() {
  for (int position = 0;; ++position) {
    std::string name;
    while (*p_ && *p_ != ',' && *p_ != ' ') name += *p_++;
    if (!name.empty()) {
      if (position >= 4) return fail("Too many file names specified");
      if (name.size() > FileNameMax) return fail("File name too long");
      *slot(position) = name;
    }
    skip_blanks();
    if (!*p_) return true;
    if (*p_ != ',') return fail("Unexpected characters at end of command line");
    ++p_;
    skip_blanks();
  }
}

void print_fault(const std::string& message) {
  host::console_puts(message.c_str());
  host::console_putc('\n');
  host::console_flush();
}

// The program arguments joined by single blanks.
std::string command_text(int argc, const char* const* argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i];
  }
  return text;
}

// Reads an @ command file as one line: line ends become blanks, and the text
// stops at a zero byte or an end-of-file character.
bool read_command_file(const std::string& name, std::string* text, std::string* fault) {
  host::File* f = host::open_read(name);
  if (!f) {
    *fault = "Unable to open command file";
    return false;
  }
  std::string buf(CommandFileMax + 1, '\0');
  std::size_t n = host::read(f, buf.data(), buf.size());
  host::close(f);
  if (n > CommandFileMax) {
    *fault = "Command file too long";
    return false;
  }
  buf.resize(n);
  for (char& c : buf)
    if (c == '\r' || c == '\n') c = ' ';
  std::size_t cut = buf.find_first_of(std::string("\0\x1a", 2));
  *text = buf.substr(0, cut);
  return true;
}

bool is_download_name(const std::string& name) {
  return name.size() == 3 && (name[0] == 'T' || name[0] == 't') && name[1] >= '0' && name[1] <= '7' &&
         name[2] == ':';
}

bool add_extension_checked(std::string& name, const char* ext, std::string* fault) {
  name = add_default_extension(name, ext);
  if (name.size() <= FileNameMax) return true;
  *fault = "File name too long";
  return false;
}

// The checks and completions made for the command line once everything is read.
bool complete_settings(std::string* fault) {
  Settings& s = state().settings;
  if (s.source.empty()) {
    *fault = "No source file specified";
    return false;
  }
  s.no_object = s.object.empty();
  s.no_symbol = s.symbol.empty();
  if (is_download_name(s.object)) {
    if (s.linkable || s.binary) {
      *fault = "Options /l and /p not available when downloading to target";
      return false;
    }
    s.download_target = s.object[1] - '0';
  }
  if (!add_extension_checked(s.source, "s", fault) || !add_extension_checked(s.symbol, "sym", fault) ||
      !add_extension_checked(s.listing, "lst", fault))
    return false;
  if (!s.listing.empty() && !open_listing(s.listing)) {
    *fault = "Error opening list file";
    return false;
  }
  return true;
}

bool parse_text(const char* text) {
  SettingsParser parser(state().settings);
  if (parser.parse(text)) return true;
  print_fault(parser.fault());
  return false;
}

void print_usage() {
  host::console_puts(BannerText);
  host::console_puts(UsageText);
  host::console_putc('\n');
  host::console_flush();
}

}  // namespace

bool parse_startup(int argc, const char* const* argv) {
  std::string command = command_text(argc, argv);
  if (command.size() > CommandTextMax) {
    print_fault("Command line too long");
    return false;
  }
  if (const char* env = host::get_env("ORBARM"))
    if (!parse_text(env)) return false;

  std::size_t start = command.find_first_not_of(' ');
  std::string text = start == std::string::npos ? std::string() : command.substr(start);
  if (!text.empty() && text[0] == '@') {
    std::string fault;
    if (!read_command_file(text.substr(1), &text, &fault)) {
      print_fault(fault);
      return false;
    }
  }
  if (text.find_first_not_of(' ') == std::string::npos) {
    print_usage();
    return false;
  }
  if (!parse_text(text.c_str())) return false;
  std::string fault;
  if (complete_settings(&fault)) return true;
  print_fault(fault);
  return false;
}

const char* parse_asm_options(const char* text, const char** stop) {
  AsmOptions& o = state().opts;
  for (const char* p = text;;) {
    std::size_t length = 0;
    const OptionLetters* opt = match_option(p, &length);
    if (!opt) return "Unknown option";
    p += length;
    if (!opt->flag) {  // l: '+', '-' or the new local-label character
      if (!*p) return "Unexpected end of line";
      if (*p == ' ') return "Expecting '+' or '-' after option";
      set_local_label_char(*p == '+' ? '.' : *p == '-' ? '@' : static_cast<std::uint8_t>(*p));
    } else {
      if (*p != '+' && *p != '-') return "Expecting '+' or '-' after option";
      o.*opt->flag = *p == '+';
      if (opt->flag == &AsmOptions::c) o.fold = o.c ? FoldIdentity : FoldLower;
    }
    ++p;
    if (*p != ',') {
      *stop = p;
      return nullptr;
    }
    ++p;
  }
}

// An extension goes only on a non-empty name whose last component has none; a
// name that ends in a separator or a drive colon is left alone. '/' counts as a
// separator as well, since the host reads it as '\'.
std::string add_default_extension(const std::string& name, const char* ext) {
  if (name.empty()) return name;
  char last = name.back();
  if (last == ':' || last == '\\' || last == '/') return name;
  std::size_t component = name.find_last_of("\\:/");
  std::size_t from = component == std::string::npos ? 0 : component + 1;
  if (name.find('.', from) != std::string::npos) return name;
  return name + "." + std::string(ext).substr(0, 3);
}

}  // namespace pkt
