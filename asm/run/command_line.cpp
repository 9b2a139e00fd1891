// Start-up settings: ORBARM, the command line or an @ command file, parsed into
// the switches, equates, include paths, file names and assembler options; then
// the checks on the file names, default extensions and the listing file. Every
// fault of this stage is a StartupFault carrying the message printed for it.
#include "run/command_line.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/text.h"
#include "host/host.h"
#include "input/option_letters.h"
#include "output/listing.h"

namespace pkt {

namespace {

// Sizes of the fixed areas the settings live in; going past one is a start-up fault.
constexpr std::size_t CommandTextMax = 127;
constexpr std::size_t FileNameMax = 255;
constexpr std::size_t ListAreaSize = 1024;  // equates, include paths
constexpr std::size_t CommandFileMax = 16384;
constexpr char EndOfFileChar = 26;
constexpr int FileNameSlots = 4;

// A fault of the start-up stage: printed plainly, and the run ends with status 3.
struct StartupFault {
  std::string message;
};

[[noreturn]] void fail(std::string message) { throw StartupFault{std::move(message)}; }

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

// Bytes a list takes in its area: each entry and its terminator.
std::size_t area_used(const std::vector<std::string>& list) {
  std::size_t n = 0;
  for (const auto& s : list) n += s.size() + 1;
  return n;
}

// Reads ORBARM or the command text (switches, then file names) into Settings.
class SettingsParser {
 public:
  explicit SettingsParser(Settings& s) : s_(s) {}
  void parse(const char* text);

 private:
  void skip_blanks() {
    while (*p_ == ' ') ++p_;
  }
  void parse_switch();
  void parse_include_path();
  void parse_equates();
  void parse_options();
  void parse_file_names();
  std::string* slot(int position);

  Settings& s_;
  const char* p_ = nullptr;
};

void SettingsParser::parse(const char* text) {
  p_ = text;
  for (skip_blanks(); *p_ == '/'; skip_blanks()) parse_switch();
  parse_file_names();
}

void SettingsParser::parse_switch() {
  ++p_;
  char letter = ascii_upper(*p_);
  if (letter) ++p_;
  for (const auto& sw : FlagSwitches) {
    if (sw.letter != letter) continue;
    if (sw.flag) s_.*sw.flag = true;
    return;
  }
  switch (letter) {
    case 'L':
      if (s_.binary) fail("Only one of /p and /l may be specified");
      s_.linkable = true;
      return;
    case 'P':
      if (s_.linkable) fail("Only one of /p and /l may be specified");
      s_.binary = true;
      if (ascii_upper(*p_) == 'S') {
        s_.srecords = true;
        ++p_;
      }
      return;
    case 'Z':
      if (ascii_upper(*p_) == 'D') {
        s_.debug_info = true;
        ++p_;
      } else {
        s_.line_info = true;
      }
      return;
    case 'J': return parse_include_path();
    case 'E': return parse_equates();
    case 'O': return parse_options();
  }
  if (letter >= 'A' && letter <= 'Z') fail(std::string("Unknown option /") + letter);
  fail("Error in assembler options");
}

void SettingsParser::parse_include_path() {
  skip_blanks();
  std::string path;
  while (*p_ && *p_ != ' ') path += *p_++;
  if (path.empty()) return;
  s_.include_paths.push_back(path);
  if (area_used(s_.include_paths) >= ListAreaSize) fail("Too many include paths specified");
}

// "/e a=1;B=2" stores "a = 1" and "b = 2": '=' gains blanks around it and letters
// go through the case-folding table in force.
void SettingsParser::parse_equates() {
  while (*p_ == ' ' || *p_ == ';') ++p_;
  const std::uint8_t* fold = core_state().opts.fold;
  std::string equate;
  auto store = [&] {
    if (!equate.empty()) s_.equates.push_back(equate);
    equate.clear();
    if (area_used(s_.equates) >= ListAreaSize) fail("Too many equates specified");
  };
  for (; *p_ && *p_ != ' '; ++p_) {
    char c = *p_;
    auto u = static_cast<unsigned char>(c);
    if (c == ';')
      store();
    else if (c == '=')
      equate += " = ";
    else if (u < 128 && ascii_lower(c) != ascii_upper(c))
      equate += static_cast<char>(fold ? fold[u] : u);
    else
      equate += c;
  }
  store();
}

void SettingsParser::parse_options() {
  skip_blanks();
  if (!*p_) fail("Expecting options after /O");
  const char* stop = nullptr;
  if (const char* fault = parse_asm_options(p_, &stop)) fail(fault);
  p_ = stop;
}

std::string* SettingsParser::slot(int position) {
  std::string* slots[] = {&s_.source, &s_.object, &s_.symbol, &s_.listing};
  return slots[position];
}

// Up to four names separated by commas; an empty position keeps what the slot had.
void SettingsParser::parse_file_names() {
  for (int position = 0;; ++position) {
    std::string name;
    while (*p_ && *p_ != ',' && *p_ != ' ') name += *p_++;
    if (!name.empty()) {
      if (position >= FileNameSlots) fail("Too many file names specified");
      if (name.size() > FileNameMax) fail("File name too long");
      *slot(position) = name;
    }
    skip_blanks();
    if (!*p_) return;
    if (*p_ != ',') fail("Unexpected characters at end of command line");
    ++p_;
    skip_blanks();
  }
}

void print_text(const char* text) {
  host::console_puts(text);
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
std::string read_command_file(const std::string& name) {
  host::File* f = host::open_read(name);
  if (!f) fail("Unable to open command file");
  std::string buf(CommandFileMax + 1, '\0');
  std::size_t n = host::read(f, buf.data(), buf.size());
  host::close(f);
  if (n > CommandFileMax) fail("Command file too long");
  buf.resize(n);
  for (char& c : buf)
    if (c == '\r' || c == '\n') c = ' ';
  return buf.substr(0, buf.find_first_of(std::string{'\0', EndOfFileChar}));
}

bool is_download_name(const std::string& name) {
  return name.size() == 3 && ascii_upper(name[0]) == 'T' && name[1] >= '0' && name[1] <= '7' &&
         name[2] == ':';
}

void add_extension_checked(std::string& name, const char* ext) {
  name = add_default_extension(name, ext);
  if (name.size() > FileNameMax) fail("File name too long");
}

// The checks and completions made for the command line once everything is read.
void complete_settings() {
  Settings& s = core_state().settings;
  if (s.source.empty()) fail("No source file specified");
  s.no_object = s.object.empty();
  s.no_symbol = s.symbol.empty();
  if (is_download_name(s.object)) {
    if (s.linkable || s.binary) fail("Options /l and /p not available when downloading to target");
    s.download_target = s.object[1] - '0';
  }
  add_extension_checked(s.source, "s");
  add_extension_checked(s.symbol, "sym");
  add_extension_checked(s.listing, "lst");
  if (!s.listing.empty() && !open_listing(s.listing)) fail("Error opening list file");
}

// The whole start-up stage; false when the usage text was printed instead.
bool read_settings(int argc, const char* const* argv) {
  std::string command = command_text(argc, argv);
  if (command.size() > CommandTextMax) fail("Command line too long");
  if (const char* env = host::get_env("ORBARM")) SettingsParser(core_state().settings).parse(env);
  std::size_t start = command.find_first_not_of(' ');
  std::string text = start == std::string::npos ? std::string() : command.substr(start);
  if (!text.empty() && text[0] == '@') text = read_command_file(text.substr(1));
  if (text.find_first_not_of(' ') == std::string::npos) {
    print_text(BannerText);
    print_text(UsageText);
    print_text("\n");
    return false;
  }
  SettingsParser(core_state().settings).parse(text.c_str());
  complete_settings();
  return true;
}

}  // namespace

bool parse_startup(int argc, const char* const* argv) {
  try {
    return read_settings(argc, argv);
  } catch (const StartupFault& fault) {
    print_text((fault.message + "\n").c_str());
    return false;
  }
}

}  // namespace pkt
