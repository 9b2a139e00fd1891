// gen_program: writes a generated ARM program for the assembler benchmarks, in
// pktasm's dialect or in GNU as's, deterministic from a seed and a statement
// count.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dialect.h"
#include "program_writer.h"

namespace {

// Reads the command line into an Arguments, opens the chosen file or standard output, and passes
// both to gen::write_program. parse stops at the first argument it cannot use, before any file is
// opened. The exit status is 0 on success or help, 2 for unusable arguments and 1 when opening or
// writing fails.
constexpr const char* Usage =
    "usage: gen_program [--dialect ours|gnu|unified] [--style plain|macro] [--statements N] [--seed S]\n"
    "                   [--origin ADDRESS] [-o FILE]\n"
    "Writes a generated ARM program (ARM functions with branches, calls, loads and stores, literal\n"
    "loads and data tables, and Thumb routines, in a few sections) to FILE or\n"
    "standard output; the same seed and count give the same bytes in both dialects and both styles\n"
    "(macro: prologues, epilogues and some runs of instructions through macros and rept loops).\n";

struct Arguments {
  gen::ProgramOptions options;
  const gen::Dialect* dialect = &gen::ours();
  const char* output = nullptr;
};

// ours, gnu (divided syntax) or unified (GNU as and llvm-mc); nullptr for another name.
const gen::Dialect* dialect_named(const char* name) {
  if (std::strcmp(name, "ours") == 0) return &gen::ours();
  if (std::strcmp(name, "gnu") == 0) return &gen::gnu();
  if (std::strcmp(name, "unified") == 0) return &gen::unified();
  return nullptr;
}

// Base 0 accepts decimal, 0x hexadecimal and octal with a leading 0, so "010" is 8. Text with no
// digits or with anything left over, such as "12k", is refused.
bool parse_number(const char* text, unsigned long long& value) {
  char* end = nullptr;
  value = std::strtoull(text, &end, 0);
  return end != text && *end == '\0';
}

// Reads the arguments; false (after a message) when they cannot be used.
bool parse(int argc, char** argv, Arguments& args) {
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i];
    if (i + 1 >= argc) {
      std::fprintf(stderr, "gen_program: '%s' needs a value\n%s", argv[i], Usage);
      return false;
    }
    const char* value = argv[++i];
    unsigned long long number = 0;
    // Tried on every value, but only the numeric options look at the result, so an output file may
    // be named 5.
    bool numeric = parse_number(value, number);
    if (name == "--dialect" && dialect_named(value)) {
      args.dialect = dialect_named(value);
    } else if (name == "--style" && (std::strcmp(value, "plain") == 0 || std::strcmp(value, "macro") == 0)) {
      args.options.macros = std::strcmp(value, "macro") == 0;
    } else if (name == "--statements" && numeric && number > 0) {
      // Zero is refused because plan_program would plan no function, while write_program names
      // function 0 at the end.
      args.options.statements = static_cast<long>(number);
    } else if (name == "--seed" && numeric) {
      args.options.seed = number;
    } else if (name == "--origin" && numeric) {
      args.options.origin = static_cast<std::uint32_t>(number);
    } else if (name == "-o") {
      args.output = value;
    } else {
      // i already stands on the value, so the option's name is at i - 1.
      std::fprintf(stderr, "gen_program: cannot use '%s %s'\n%s", argv[i - 1], value, Usage);
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  // Must come before parse, which would report a lone --help as lacking its value.
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(Usage, stdout);
    return 0;
  }
  if (!parse(argc, argv, args)) return 2;
  // Binary mode keeps newlines untranslated.
  std::FILE* out = args.output ? std::fopen(args.output, "wb") : stdout;
  if (!out) {
    std::perror(args.output);
    return 1;
  }
  bool written = gen::write_program(args.options, *args.dialect, out);
  // Text still buffered may fail to be written only here; closing also has to come before the
  // remove below.
  bool closed = args.output ? std::fclose(out) == 0 : std::fflush(out) == 0;
  if (!written || !closed) {
    std::fprintf(stderr, "gen_program: writing the program failed\n");
    if (args.output) std::remove(args.output);
    return 1;
  }
  return 0;
}
