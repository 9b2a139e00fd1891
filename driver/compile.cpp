// The per-file tool runs: preprocessor, C or C++ compiler and assembler for one input.
#include "compile.h"

#include "names.h"
#include "status.h"
#include "target.h"
#include "temp_files.h"
#include "tools.h"

namespace hcdrv {
namespace {

// Takes one input through preprocessing, compiling and assembling, skipping the steps its kind
// does not need. compile_one() hands each step's output name to the next as input, with temporary
// files in between and the final name where a mode flag ends the chain. Each runner starts a fresh
// command with begin_command(), appends to the shared d.options.command in the order the tool
// receives it, then calls run_tool().
bool is_cxx(FileKind kind) { return kind == FileKind::cxx_source || kind == FileKind::preprocessed_cxx; }
bool is_asm(FileKind kind) { return kind == FileKind::asm_source || kind == FileKind::asm_to_preprocess; }

bool needs_preprocessing(FileKind kind) {
  return kind == FileKind::c_source || kind == FileKind::cxx_source || kind == FileKind::asm_to_preprocess;
}

bool needs_compiling(FileKind kind) {
  // Depends on the enumerators' order: a kind declared between these two is compiled as well.
  return kind >= FileKind::c_source && kind <= FileKind::preprocessed_cxx;
}

// The file the last step writes: -o, else standard output (-E), else next to the source.
std::string final_output(const Driver& d, const std::string& name) {
  // An explicit output name is used as given, without an extension change; otherwise s0.c becomes
  // s0.s or s0.obj by mode.
  if (!d.options.output.empty()) return d.options.output;
  if (d.mode.preprocess_only) return {};
  if (d.mode.assembly_only) return replace_extension(name, "s");
  if (d.mode.compile_only) return replace_extension(name, "obj");
  return {};
}

void append_list(Driver& d, const std::vector<std::string>& texts) {
  for (const std::string& text : texts) d.options.command.push_back(text);
}

void append_language(Driver& d, FileKind kind) {
  if (is_cxx(kind)) {
    append_list(d, {"-lang-c++", "-D__cplusplus"});
  } else if (is_asm(kind)) {
    append_list(d, {"-lang-asm"});
  } else {
    append_list(d, {d.mode.cxx_comments ? "-lang-c-c++-comments" : "-lang-c"});
  }
}

void append_language_macros(Driver& d, FileKind kind) {
  if (is_cxx(kind)) {
    append_list(d, {"-D_LANGUAGE_C_PLUS_PLUS"});
  } else if (is_asm(kind)) {
    append_list(d, {"-D_LANGUAGE_ASSEMBLY"});
    // The name without a leading underscore belongs to the program under ISO C, so ansi mode
    // defines only the underscored one.
    if (!d.mode.ansi) append_list(d, {"-DLANGUAGE_ASSEMBLY"});
  } else {
    append_list(d, {"-D_LANGUAGE_C"});
    if (!d.mode.ansi) append_list(d, {"-DLANGUAGE_C"});
  }
}

// Compiler and assembler commands: name, arguments, input, -o, output.
int run_translator(Driver& d, const std::string& program, const ArgList& args, const std::string& directory,
                   std::string& in, std::string& out) {
  // Both names are references, so the caller sees the converted slashes and passes that spelling
  // on to the next step.
  to_forward_slashes(in);
  to_forward_slashes(out);
  begin_command(d, program);
  append_args(d, args, in);
  append_list(d, {in, "-o", out});
  return run_tool(d, program, directory);
}

}  // namespace

int run_preprocessor(Driver& d, FileKind kind, std::string& in, std::string& out) {
  const TargetDescriptor& t = *d.target;
  to_forward_slashes(in);
  to_forward_slashes(out);
  begin_command(d, t.cpp_name);
  append_args(d, d.options.cpp_args, strip_extension(in));
  append_language(d, kind);
  // undef drops only the base macros; the ansi or non-ansi set and the always_macros still follow.
  if (!d.mode.undef) append_list(d, t.base_macros);
  append_list(d, d.mode.ansi ? t.ansi_macros : t.nonansi_macros);
  append_list(d, t.always_macros);
  append_language_macros(d, kind);
  d.options.command.push_back(in);
  // An empty name adds no argument at all, which is how preprocessing without -o reaches standard
  // output.
  if (!out.empty()) d.options.command.push_back(out);
  return run_tool(d, t.cpp_name, d.options.compiler_path);
}

int run_c_compiler(Driver& d, std::string& in, std::string& out) {
  return run_translator(d, d.target->cc1_name, d.options.cc1_args, d.options.compiler_path, in, out);
}

int run_cxx_compiler(Driver& d, std::string& in, std::string& out) {
  return run_translator(d, d.target->cc1plus_name, d.options.cc1_args, d.options.compiler_path, in, out);
}

int run_assembler(Driver& d, std::string& in, std::string& out) {
  return run_translator(d, d.target->as_name, d.options.as_args, d.options.assembler_path, in, out);
}

int compile_one(Driver& d, ArgItem& item) {
  const FileKind kind = static_cast<FileKind>(item.tag);
  if (kind == FileKind::linker_input || kind == FileKind::header) return status_ok;
  // A copy, because the runners rewrite slashes in place and the item must keep its own text
  // unless an object file replaces it.
  std::string current = item.text;
  // Without a mode flag this name goes unused, since each step then writes a temporary file.
  const std::string final_name = final_output(d, item.text);

  if (needs_preprocessing(kind)) {
    std::string out = d.mode.preprocess_only ? final_name : make_temp_file(d);
    // Covers both a tool that ran and failed and one that could not be started; later steps are
    // not run.
    if (run_preprocessor(d, kind, current, out) != exit_success) return status_failed;
    current = out;
  }
  // Also reached by inputs that needed no preprocessing, which then succeed without running a
  // tool.
  if (d.mode.preprocess_only) return status_ok;

  if (needs_compiling(kind)) {
    std::string out = d.mode.assembly_only ? final_name : make_temp_file(d);
    int result = is_cxx(kind) ? run_cxx_compiler(d, current, out) : run_c_compiler(d, current, out);
    if (result != exit_success) return status_failed;
    current = out;
  }
  if (d.mode.assembly_only) return status_ok;

  std::string out = d.mode.compile_only ? final_name : make_temp_file(d);
  if (run_assembler(d, current, out) != exit_success) return status_failed;
  if (!d.mode.compile_only) {
    // The item now stands for its object file, so the link sees it in the source's old position.
    // For s0.c without mode flags, three temporary files are made and the third, the object, is
    // named here.
    item.text = out;
    item.tag = kind_tag(FileKind::linker_input);
  }
  return status_ok;
}

}  // namespace hcdrv
