// Test helper for statement-level tests: assembles a source text in-process and
// splits what was printed into the error messages (with their line numbers) and
// everything else (the lines 'inform' printed).
#pragma once
#include <cctype>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "assemble.h"
#include "symbols/symbol_table.h"

namespace pkt::test {

using Lines = std::vector<std::string>;

// One table row of a whole-run test: what it shows, the source, the lines it
// prints and the errors it reports ("line: message").
struct SourceCase {
  const char* what;
  const char* source;
  Lines printed;
  Lines errors;
};

// Failures name the case.
inline void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.what; }

struct SourceRun {
  int status = 0;
  std::vector<std::string> errors;   // "line: message"
  std::vector<std::string> printed;  // every other line
  std::string output;                // the console as it was
};

// Error lines read "PATH(line) : Error : message"; the source line echo is off.
inline SourceRun assemble_source_in(const TempDir& dir, const std::string& source,
                                    std::vector<std::string> switches = {},
                                    const std::string& files_tail = "") {
  switches.insert(switches.begin(), "/oe-");
  RunResult r = assemble(dir, source, switches, files_tail);
  SourceRun out{r.status, {}, {}, r.output};
  std::istringstream lines(r.output);
  const std::string marker = ") : Error : ";
  for (std::string line; std::getline(lines, line);) {
    std::size_t at = line.find(marker);
    if (line.rfind("Errors during pass 1", 0) == 0) continue;
    if (at == std::string::npos) {
      out.printed.push_back(line);
      continue;
    }
    std::size_t open = line.rfind('(', at);
    out.errors.push_back(line.substr(open + 1, at - open - 1) + ": " + line.substr(at + marker.size()));
  }
  return out;
}

inline SourceRun assemble_source(const std::string& source, std::vector<std::string> switches = {}) {
  TempDir dir;
  return assemble_source_in(dir, source, std::move(switches));
}

// Assembles a table row and compares what it printed and reported.
inline void expect_source_case(const SourceCase& c, std::vector<std::string> switches = {}) {
  SourceRun r = assemble_source(c.source, std::move(switches));
  EXPECT_EQ(r.printed, c.printed) << r.output;
  EXPECT_EQ(r.errors, c.errors) << r.output;
}

// The symbol of that name left by the last run, or nullptr.
inline const Symbol* symbol_named(const std::string& name) { return lookup(std::string_view(name)); }

// A host path as messages print it: upper case with '\\' separators.
inline std::string message_name(std::string path) {
  path = system_name(std::move(path));
  for (char& ch : path) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return path;
}

inline std::string text_of(const std::string& name) {
  const Symbol* s = symbol_named(name);
  return s && is_string_equate(s) ? symbol_text(s) : "<not a string equate>";
}

}  // namespace pkt::test
