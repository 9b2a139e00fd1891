// Command-line options against the real program: where each option's arguments go, every
// parser message, command files, wildcards and quoted names.
#include <algorithm>
#include <filesystem>

#include "harness.h"

namespace hcdrv_test {
namespace {

// Runs the real driver with many command lines and checks either what each tool was given or which
// message ended the run. Every test here starts with a.c and b.obj in the work directory, calls
// run, and then reads the recorded tool calls by index. For one C file compiled with -c, call 0 is
// the preprocessor, 1 the compiler and 2 the assembler, and the option helpers rely on that order.
// One table covers where options are sent and another covers command lines that must stop before
// any tool starts.
class Options : public DriverRun {
 protected:
  void SetUp() override {
    DriverRun::SetUp();
    write_inputs({"a.c"});
    // An object file needs no compile, so a test that names only b.obj has the linker as its first
    // call.
    write_inputs({"b.obj"}, "object\n");
  }
  // The preprocessor's arguments between its fixed first ones and the language switch.
  Lines cpp_options() const {
    // Needs call 0 to be the preprocessor with its two fixed arguments, -undef and -D__GNUC__=2,
    // which are skipped. Without a -lang- switch the result runs to the end of the arguments.
    Lines a = args_of(0);
    auto lang =
        std::find_if(a.begin(), a.end(), [](const std::string& s) { return s.starts_with("-lang-"); });
    return Lines(a.begin() + 2, lang);
  }
  // A compiler's or assembler's arguments before its input, `-o` and output.
  Lines translator_options(size_t call) const {
    // Cuts exactly three arguments from the end: "-quiet -O2 -g HX2 -o HX3" leaves "-quiet -O2
    // -g". The call must have at least those three.
    Lines a = args_of(call);
    return Lines(a.begin(), a.end() - 3);
  }
};

// The three lists are compared whole and in order, so an option missing from a column must not
// reach that tool.
struct RoutingCase {
  const char* args;  // followed by -c a.c
  const char* cpp;
  const char* cc1;
  const char* as;
};

class OptionRouting : public Options, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(OptionRouting, ReachesTheRightTools) {
  const RoutingCase& c = GetParam();
  Lines args = words(c.args);
  args.insert(args.end(), {"-c", "a.c"});
  RunResult r = run("zcps1", args);
  ASSERT_EQ(r.status, 0) << r.out;
  // Fatal, because the checks below index calls 0, 1 and 2.
  ASSERT_EQ(calls(), words("cppps1 cc1ps1 asps1"));
  EXPECT_EQ(cpp_options(), words(c.cpp)) << c.args;
  EXPECT_EQ(translator_options(1), words(c.cc1)) << c.args;
  EXPECT_EQ(translator_options(2), words(c.as)) << c.args;
}

// -Wp and -Wa are split at commas and each piece gets its own dash, so -Wp,x,y becomes -x -y and
// the empty pieces of -Wa,g,,x, vanish. A bare -Wa has no comma and travels like a warning option
// to preprocessor and compiler. -MMD gains a dependency file named after the input, a.d for a.c.
// -traditional-cpp is shortened to -traditional, for the preprocessor only.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionRouting,
    ::testing::Values(
        RoutingCase{"-Wall -Wa,q -Wp,x,y -Wa", "-Wall -x -y -Wa", "-quiet -Wall -Wa", "-q -q"},
        RoutingCase{"-I inc -I   inc -Iinc", "-Iinc -Iinc -Iinc", "-quiet", "-q"},
        RoutingCase{"-D X -DY=1", "-D -DY=1", "-quiet", "-q"},
        RoutingCase{"-O -O0 -O2", "-D__OPTIMIZE__ -D__OPTIMIZE__", "-quiet -O -O0 -O2", "-q"},
        RoutingCase{"+e1 +e", "", "-quiet -+e1 -+e", "-q"},
        RoutingCase{"-pedantic-errors -w -C -H -nostdinc++", "-pedantic-errors -w -C -H -nostdinc++",
                    "-quiet -pedantic-errors -w", "-q"},
        RoutingCase{"-include x.h -isystem sys -iwithprefixbefore p",
                    "-include x.h -isystem sys -iwithprefixbefore p", "-quiet", "-q"},
        RoutingCase{"-a -p -pg -fno-x -mgpopt -g -dY", "", "-quiet -a -p -pg -fno-x -mgpopt -g -dY", "-q"},
        RoutingCase{"-MMD -MG", "-MMD a.d -MG", "-quiet", "-q"},
        RoutingCase{"-kanji -trigraphs -traditional-cpp -traditional",
                    "-kanji -trigraphs -traditional -traditional", "-quiet -traditional", "-q"},
        RoutingCase{"-underscores -armv4 -thumb", "", "-quiet", "-q -u"},
        RoutingCase{"-AX -Pfoo -UY", "-AX -Pfoo -UY", "-quiet", "-q"},
        RoutingCase{"-ix", "", "-quiet -mthumb-interwork", "-q"},
        RoutingCase{"-Wa,g,,x,", "", "-quiet", "-q -g -x"}));

TEST_F(Options, QuotedDefinitionIsOneTokenGroupedForTheChild) {
  // The double quotes keep the blank inside one argument and are gone when the child sees it.
  // Single quotes have no such meaning and arrive unchanged.
  ASSERT_EQ(run("zcps1", {"-DX=\"a b\"", "-DY='c'", "-E", "a.c"}).status, 0);
  EXPECT_EQ(cpp_options(), Lines({"-DX=a b", "-DY='c'"}));
}

struct ErrorCase {
  Lines args;
  const char* message;
};

class OptionErrors : public Options, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(OptionErrors, StopTheRunWithTheMessage) {
  RunResult r = run("zcps1", GetParam().args);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, GetParam().message);
  // An option error must be found before the first tool is started.
  EXPECT_EQ(calls(), Lines{});
}

// The unknown-option message quotes the rest of the command line, not just one word: "-MF x -O2"
// is reported as 'MF x -O2', without its dash, while +x keeps its plus. A parameter of blanks
// counts as missing. A named input that does not exist is dropped, which is why nothing.c ends in
// the no-input message.
INSTANTIATE_TEST_SUITE_P(
    Messages, OptionErrors,
    ::testing::Values(
        ErrorCase{{"-cv", "a.c"}, "Error - unknown command line option 'cv a.c'\n"},
        ErrorCase{{"a.c", "-MF", "x", "-O2"}, "Error - unknown command line option 'MF x -O2'\n"},
        ErrorCase{{"a.c", "-"}, "Error - unknown command line option ''\n"},
        ErrorCase{{"+x", "a.c"}, "Error - unknown command line option '+x a.c'\n"},
        ErrorCase{{"a.c", "-include"}, "Error - missing parameter to option '-include'\n"},
        ErrorCase{{"a.c", "-idirafter", "  "}, "Error - missing parameter to option '-idirafter'\n"},
        ErrorCase{{"-o", "a.out", "-o", "b.out", "a.c"}, "Error - multiple output files specified"},
        ErrorCase{{"a.c", "-o"}, "Error - missing parameter to option '-o'\n"},
        ErrorCase{{"a.c", "-x"}, "Error - missing parameter to option '-x'\n"},
        ErrorCase{{"-x", "fortran", "a.c"}, "Unknown language after -x option\n"},
        ErrorCase{{"-xc++x", "a.c"}, "Unknown language after -x option\n"},
        ErrorCase{{"a.c", "-I"}, "Error - missing parameter to option '-I'\n"},
        ErrorCase{{"a.c", "-L"}, "Error - missing parameter to option '-L'\n"},
        ErrorCase{{"a.c", "-l"}, "Error - missing parameter to option '-l'\n"},
        ErrorCase{{"a.c", "-entrypoint"}, "Error - missing parameter to option '-entrypoint'\n"},
        ErrorCase{{"a.c", "-linkscript"}, "Error - missing parameter to option '-linkscript'\n"},
        ErrorCase{{"@missing", "a.c"}, "Error - Unable to open command file missing\n"},
        ErrorCase{{"-c"}, "No input files specified\n"},
        ErrorCase{{"-c", "nothing.c", "-D", "X"}, "No input files specified\n"},
        ErrorCase{{"-c", "\"my file.c\""}, "No input files specified\n"}));

TEST_F(Options, LibrariesGetTheLibExtension) {
  // -lmath and "-l math." both become math.lib, while foo.a already has an extension and keeps it.
  // The script lists them in command-line order with CR LF line ends.
  ASSERT_EQ(run("zcps1", words("-lmath -l math. -lfoo.a b.obj")).status, 0);
  std::string script = script_of(0);
  EXPECT_NE(script.find("\tinclib\t\"math.lib\"\r\n\tinclib\t\"math.lib\"\r\n\tinclib\t\"foo.a\"\r\n"),
            std::string::npos)
      << script;
}

TEST_F(Options, CommandFilesMayNameFurtherCommandFiles) {
  // Three separators are mixed here: CR LF, a lone LF and a blank. The nested file is read at the
  // point where it is named, so -DMORE follows the define that -O2 produces.
  write_text(work + "/opts", "-O2\r\n-g\n@sub/more");
  write_text(work + "/sub/more", "-DMORE\n\"my file.c\" a.c\n");
  RunResult r = run("zcps1", words("@opts -c"));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(cpp_options(), words("-D__OPTIMIZE__ -DMORE"));
  EXPECT_EQ(translator_options(1), words("-quiet -O2 -g"));
}

TEST_F(Options, CommandFileNamingItselfIsStopped) {
  // The file names itself, so reading would never end without a limit on nesting.
  write_text(work + "/loop", "-g @loop");
  RunResult r = run("zcps1", words("@loop a.c"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Error - command files nested too deeply at loop\n");
}

TEST_F(Options, WildcardsExpandInTheLastComponentSkippingDirectories) {
  write_inputs({"src/y.c", "src/x.C", "src/w.s", "src/notes.txt"}, "s\n");
  // A directory whose name fits *.c must not be taken as an input.
  std::filesystem::create_directories(work + "/src/dir.c");
  RunResult r = run("zcps1", words("-c src\\*.c src/?.s"));
  ASSERT_EQ(r.status, 0) << r.out;
  // Calls 0 to 2 belong to x.C, 3 to 5 to y.c and 6 to w.s. The matches come in name order
  // although y.c was created first, and the capital .C is compiled as C.
  EXPECT_EQ(calls(), words("cppps1 cc1ps1 asps1 cppps1 cc1ps1 asps1 asps1"));
  EXPECT_EQ(args_of(2).back(), "src/x.obj");
  EXPECT_EQ(args_of(5).back(), "src/y.obj");
  EXPECT_EQ(args_of(6), words("-q src/w.s -o src/w.obj"));
}

TEST_F(Options, NamesAreFoundWithoutRegardToCaseAndKeepTheirOwnSpelling) {
  write_text(work + "/Sub/Main.C", "s\n");
  ASSERT_EQ(run("zcps1", words("-c sub\\main.c")).status, 0);
  // The last argument is the temporary output, so the input is the one before it. The directory
  // stays as typed and the file name takes its spelling from the disk.
  EXPECT_EQ(args_of(0).end()[-2], "sub/Main.C");
  EXPECT_EQ(args_of(2).back(), "sub/Main.obj");
}

TEST_F(Options, NamesWithBytesAbove127StayWhole) {
  // Both bytes of the accented letter are above 127 and negative where char is signed, so code
  // that took them for blanks would break the name.
  write_text(work + "/caf\xc3\xa9.c", "s\n");
  ASSERT_EQ(run("zcps1", {"-c", "caf\xc3\xa9.c"}).status, 0);
  EXPECT_EQ(args_of(2).back(), "caf\xc3\xa9.obj");
}

}  // namespace
}  // namespace hcdrv_test
