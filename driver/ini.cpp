// Reading one key of one section of an INI file.
#include "ini.h"

#include "text.h"

namespace hcdrv {
namespace {

// Splits INI text into lines and finds one key's value in them. ini_lines turns the raw text into
// pieces of limited length, and ini_lookup scans those pieces for the section and then for the
// key. No state is kept between calls, so one split can serve many lookups.
constexpr size_t line_piece = 255;

}  // namespace

std::vector<std::string> ini_lines(const std::string& raw) {
  std::string text = without_cr_before_lf(raw);
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    size_t length = (end == std::string::npos ? text.size() : end + 1) - pos;
    // A line of 300 characters gives pieces of 255 and 45. The second is then an ordinary line to
    // ini_lookup.
    if (length > line_piece) length = line_piece;
    std::string piece = text.substr(pos, length);
    pos += length;
    if (!piece.empty() && piece.back() == '\n') piece.pop_back();
    lines.push_back(piece);
  }
  return lines;
}

bool ini_lookup(const std::vector<std::string>& file, const std::string& section, const std::string& key,
                std::string& out, bool accept_empty) {
  out.clear();
  const std::string header = "[" + section + "]";
  size_t i = 0;
  while (i < file.size() && !equal_ignoring_case(file[i], header)) ++i;
  // Steps past the header. When the section was not found, `i` is already at the end and the loop
  // does not run.
  for (++i; i < file.size(); ++i) {
    const std::string& line = file[i];
    if (!line.empty() && line[0] == '[') return false;
    if (!starts_with_ignoring_case(line, key)) continue;
    size_t p = key.size();
    while (p < line.size() && (line[p] == '=' || static_cast<unsigned char>(line[p]) <= ' ')) ++p;
    std::string value = line.substr(p);
    // The first line matching the key decides; later ones are not tried, even when this value is
    // empty.
    if (value.empty() && !accept_empty) return false;
    out = value;
    return true;
  }
  return false;
}

}  // namespace hcdrv
