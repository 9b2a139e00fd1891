// Test fixture for the source input side: a fresh assembler state, a scratch
// directory for source files, the console captured, and the LineBuffer shown
// with its token bytes spelt out.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "assemble.h"
#include "core/core_state.h"
#include "host/host.h"
#include "input/input_state.h"
#include "input/line_reader.h"
#include "input/source_files.h"
#include "run/assembly_state.h"

namespace pkt::test {

// The LineBuffer as text: string tokens as {'} and {"}, bracket tokens as {<} and
// {>}, any other byte outside the printable range as {n}.
inline std::string show_line(const std::uint8_t* p) {
  std::string s;
  for (; *p; ++p) {
    switch (*p) {
      case TokApostrophe: s += "{'}"; break;
      case TokDoubleQuote: s += "{\"}"; break;
      case TokBracketOpen: s += "{<}"; break;
      case TokBracketClose: s += "{>}"; break;
      default:
        if (*p < 32 || *p > 126)
          s += "{" + std::to_string(*p) + "}";
        else
          s += static_cast<char>(*p);
    }
  }
  return s;
}

// One line as delivered: the line number in its file and the LineBuffer text.
struct ReadLine {
  int line;
  std::string text;
  bool operator==(const ReadLine&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const ReadLine& l) {
  return os << l.line << ":\"" << l.text << "\"";
}

class ReaderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_state();
    core_state().pos.file = 0;
    host::set_console_sink(&console);
  }
  void TearDown() override {
    close_all_sources();
    host::set_console_sink(nullptr);
  }

  // Writes name with text and opens it as the current source.
  void open(const std::string& name, const std::string& text) {
    ASSERT_TRUE(open_source(dir.write(name, text))) << console;
  }

  ReadLine current() const { return {core_state().pos.line, show_line(input_state().line_buffer)}; }

  // Reads every remaining line with fetch_line (or fetch_line_raw).
  std::vector<ReadLine> read_all(bool raw = false) {
    std::vector<ReadLine> lines;
    while (raw ? fetch_line_raw() : fetch_line()) lines.push_back(current());
    return lines;
  }

  std::vector<ReadLine> read_text(const std::string& text) {
    open("src.s", text);
    return read_all();
  }

  TempDir dir;
  std::string console;
};

}  // namespace pkt::test
