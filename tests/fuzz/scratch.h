// What every fuzz target shares: a scratch directory it may write in and clears between
// inputs, standard input read from /dev/null, and the splitting of an input into pieces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace fuzz {

// A directory of its own under the system's temporary directory, made once per process and
// removed when the process exits normally (a crash leaves it for a look).
inline std::string make_scratch(const char* label) {
  static std::string made;
  std::string base = std::filesystem::temp_directory_path().string();
  made = base + "/" + label + "-XXXXXX";
  if (!::mkdtemp(made.data())) std::abort();
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(made, ec);
  });
  return made;
}

// A program under test that reads its standard input sees an empty file, never the terminal.
inline void stdin_from_null() {
  int fd = ::open("/dev/null", O_RDONLY);
  if (fd >= 0 && fd != STDIN_FILENO) {
    ::dup2(fd, STDIN_FILENO);
    ::close(fd);
  }
}

// Makes the corpus directories and input files named on libFuzzer's command line absolute,
// so that they are still found once the working directory has changed.
inline void absolute_arguments(int* argc, char*** argv) {
  static std::vector<std::string> names;
  names.reserve(static_cast<size_t>(*argc));
  for (int i = 1; i < *argc; ++i) {
    if ((*argv)[i][0] == '-') continue;
    names.push_back(std::filesystem::absolute((*argv)[i]).string());
    (*argv)[i] = names.back().data();
  }
}

// A scratch directory made the working directory, with standard input from /dev/null; the
// names on the command line (given to LLVMFuzzerInitialize) are made absolute first.
inline std::string enter_scratch(const char* label, int* argc, char*** argv) {
  absolute_arguments(argc, argv);
  std::string dir = make_scratch(label);
  if (::chdir(dir.c_str()) != 0) std::abort();
  stdin_from_null();
  return dir;
}

// Removes everything inside `dir`, keeping `dir` itself.
inline void clear_dir(const std::string& dir) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    std::filesystem::remove_all(entry.path(), ec);
}

inline void write_file(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The pieces of `text` between any of the `separators`; empty pieces are kept.
inline std::vector<std::string> split(std::string_view text, std::string_view separators) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    size_t end = text.find_first_of(separators, start);
    if (end == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

inline std::string_view as_text(const std::uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
