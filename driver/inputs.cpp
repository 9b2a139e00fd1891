// Input names: wildcard expansion, classification by extension and the `-x` language words.
#include "inputs.h"

#include "host.h"
#include "names.h"
#include "text.h"

namespace hcdrv {
namespace {

// A name (an extension or a `-x` word) and the kind of file it stands for.
struct KindName {
  const char* name;
  FileKind kind;
};

const KindName extension_table[] = {
    {"c", FileKind::c_source},     {"i", FileKind::preprocessed_c},      {"cc", FileKind::cxx_source},
    {"cpp", FileKind::cxx_source}, {"ii", FileKind::preprocessed_cxx},   {"ipp", FileKind::preprocessed_cxx},
    {"s", FileKind::asm_source},   {"asm", FileKind::asm_to_preprocess}, {"h", FileKind::header},
    {"hpp", FileKind::header},
};

const KindName language_table[] = {
    {"c", FileKind::c_source},           {"cpp-output", FileKind::preprocessed_c},
    {"c++", FileKind::cxx_source},       {"c++-cpp-output", FileKind::preprocessed_cxx},
    {"assembler", FileKind::asm_source}, {"assembler-with-cpp", FileKind::asm_to_preprocess},
    {"c-header", FileKind::header},      {"none", FileKind::linker_input},
};

// The directory part of a name, as written (this host has no drive letters).
std::string directory_part(const std::string& name) {
  size_t cut = name.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : name.substr(0, cut + 1);
}

}  // namespace

FileKind classify_file(const std::string& name) {
  std::string ext = file_extension(name);
  for (const auto& row : extension_table)
    if (equal_ignoring_case(ext, row.name)) return row.kind;
  return FileKind::linker_input;
}

bool language_from_word(const std::string& word, FileKind& kind) {
  for (const auto& row : language_table)
    if (word == row.name) {
      kind = row.kind;
      return true;
    }
  return false;
}

void expand_input(Driver& d, const std::string& pattern) {
  FileKind kind = d.language != FileKind::linker_input ? d.language : classify_file(pattern);
  std::string directory = directory_part(pattern);
  for (const host::DirEntry& entry : host::find_files(pattern))
    if (!entry.is_directory) d.options.input_files.push_back({directory + entry.name, kind_tag(kind)});
}

}  // namespace hcdrv
