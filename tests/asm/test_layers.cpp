// The assembler's folders are layers: a file includes headers of its own folder
// and of folders below it only. This reads every #include line under asm/ and
// fails on an include that goes up or sideways, and on a folder missing from
// the table (a new folder must be given its place).
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// Bottom to top; folders of the same rank may not include each other.
const std::map<std::string, int> Rank = {
    {"host", 0},    {"core", 1},      {"isa", 2},    {"input", 3}, {"sections", 4},
    {"symbols", 5}, {"emit", 6},      {"output", 7}, {"arm", 8},   {"directives", 8},
    {"macros", 8},  {"statement", 9}, {"run", 10},
};

TEST(Layers, EveryIncludeGoesToTheSameFolderOrALowerOne) {
  const fs::path root = PKT_SOURCE_DIR;
  const std::regex include(R"(^\s*#\s*include\s*"([a-z_]+)/)");
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), root);
    if (rel.begin() == rel.end() || std::next(rel.begin()) == rel.end()) continue;  // main.cpp, CMakeLists
    const std::string folder = rel.begin()->string();
    ASSERT_TRUE(Rank.count(folder)) << "folder asm/" << folder << " has no place in the layer table";
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string target = m[1];
      if (target == folder) continue;
      ASSERT_TRUE(Rank.count(target)) << rel << ":" << n << " includes unknown folder " << target;
      EXPECT_LT(Rank.at(target), Rank.at(folder)) << rel << ":" << n << " includes " << target << "/";
    }
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
