// Test helper for the data directives: what a whole run stored (bytes, records,
// messages), and single statements assembled in-process after an empty run
// (for state no directive can set up yet, such as sections).
#pragma once
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "code_store.h"
#include "core/diag.h"
#include "emit/emission.h"
#include "emit/record_reader.h"
#include "input/input_state.h"
#include "source_run.h"
#include "statement/statement.h"
#include "symbols/expr.h"

namespace pkt::test {

using Bytes = std::vector<std::uint8_t>;

struct DataRun {
  int status = 0;
  Lines errors;    // "line: message"
  Lines warnings;  // "line: message"
  Lines printed;   // every other line
  Bytes bytes;     // the code store
};

// A message line "PATH(line) : Error : text" as "line: text" in its list;
// false for a line that is no such message.
inline bool take_message(const std::string& line, const std::string& marker, Lines* to) {
  std::size_t at = line.find(marker);
  if (at == std::string::npos) return false;
  std::size_t open = line.rfind('(', at);
  to->push_back(line.substr(open + 1, at - open - 1) + ": " + line.substr(at + marker.size()));
  return true;
}

// Splits what a run printed into errors, warnings and the rest.
inline DataRun data_run(const RunResult& r) {
  DataRun out{r.status, {}, {}, {}, code_store_bytes()};
  std::istringstream lines(r.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("Errors during pass 1", 0) == 0) continue;
    if (!take_message(line, ") : Error : ", &out.errors) &&
        !take_message(line, ") : Warning : ", &out.warnings))
      out.printed.push_back(line);
  }
  return out;
}

// Assembles source (as src.s in dir) with the echo of lines after messages off.
inline DataRun assemble_data_in(const TempDir& dir, const std::string& source,
                                std::vector<std::string> switches = {}, const std::string& files_tail = "") {
  switches.insert(switches.begin(), "/oe-");
  return data_run(assemble(dir, source, std::move(switches), files_tail));
}

inline DataRun assemble_data(const std::string& source, std::vector<std::string> switches = {}) {
  TempDir dir;
  return assemble_data_in(dir, source, std::move(switches));
}

// Assembles source into a binary image (/p) and reads the image back (empty
// when none was left).
inline Bytes binary_image(const TempDir& dir, const std::string& source, DataRun* run,
                          std::vector<std::string> switches = {}) {
  switches.push_back("/p");
  *run = assemble_data_in(dir, source, std::move(switches), "," + system_name(dir.file("image.bin")));
  std::ifstream in(dir.file("image.bin"), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The records the last run left in the stream other than line records, read
// after closing the stream with an end record (the end record is left out).
inline std::vector<Record> stream_records() {
  record_end();
  std::vector<Record> all;
  RecordReader reader;
  Record r;
  std::uint8_t unknown = 0;
  while (reader.next(r, &unknown))
    if (!is_line_record(r.code) && r.code != RecEnd) all.push_back(r);
  return all;
}

// The offset in the code store of a position, following the block switches of
// the records.
inline std::size_t code_offset(const std::vector<Record>& records, const std::uint8_t* position) {
  const std::uint8_t* block = emit_state().code.first->data;
  std::size_t before = 0;  // bytes of the blocks before this one
  for (const Record& r : records) {
    if (r.code != RecCodeBlockSwitch) continue;
    if (position >= block && position < r.position) break;  // r.position: the end of the block's code
    before += static_cast<std::size_t>(r.position - block);
    block = r.next_code;
  }
  return before + static_cast<std::size_t>(position - block);
}

// A record's expression when it is a single constant.
inline bool constant_expr(const Record& r, std::int32_t* value) {
  if (r.expr_length != ConstantItemSize || r.expr[0] != ItemConstant) return false;
  *value = item_constant(r.expr);
  return true;
}

// Assembles one line as a statement of the run that is still in place; returns
// the error message that abandoned it, or "".
inline std::string statement(const std::string& line, std::string* console) {
  std::uint8_t* buf = input_state().line_buffer;
  for (std::size_t i = 0; i < line.size(); ++i) {
    auto c = static_cast<std::uint8_t>(line[i]);
    buf[i] = c == '"' ? std::uint8_t{TokDoubleQuote} : c;
  }
  buf[line.size()] = 0;
  console->clear();
  try {
    begin_statement_output();
    process_statement();
  } catch (const ErrorTail&) {
    const std::string marker = ") : Error : ";
    std::size_t at = console->find(marker) + marker.size();
    return console->substr(at, console->find('\n', at) - at);
  }
  return "";
}

}  // namespace pkt::test
