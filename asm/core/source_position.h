// The FileTable of every source file opened during the run, and the current
// position (file number and line) that messages, line records and the symbol
// file refer to.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pkt {

struct FileEntry {
  std::string path;          // canonical: upper case, '\'-separated, absolute
  std::uint16_t ext_number;  // number in the external numbering (line records)
};

// File number of the command line (the command-line equates).
inline constexpr int CommandLineFile = -1;

struct SourcePosition {
  std::vector<FileEntry> files;  // the FileTable, indexed by file number
  int file = CommandLineFile;    // current file number
  std::int32_t line = 0;         // current line of that file
};

// The canonical name of a file number, or nullptr for none.
inline const std::string* file_name(const SourcePosition& pos, std::intptr_t file) {
  if (file < 0 || static_cast<std::size_t>(file) >= pos.files.size()) return nullptr;
  return &pos.files[static_cast<std::size_t>(file)].path;
}

}  // namespace pkt
