// Per-file tool runs against the real program: the tool sequence for each kind of input,
// the final-output rules, the argument orders, temporary files and failing tools.
#include <cstdio>
#include <filesystem>

#include "harness.h"

namespace hcdrv_test {
namespace {

// Runs whole compiles and checks which tools start, in what order and with which arguments, and
// what is left on disk afterwards. Data passes from tool to tool through numbered temporary files:
// the preprocessor writes HX2, the compiler reads it and writes HX3, and the assembler turns that
// into the object file. Tables cover the tool sequence for each kind of input and the
// preprocessor's arguments for each language and mode. The remaining tests make tools fail or vary
// the temporary directory, because cleanup must hold on those paths too.
const Lines ps1_c_macros = words(
    "-Dmips -D__mips__ -D__mips -Dpsx -D__psx__ -D__psx -D_ORBA -D__EXTENSIONS__ -D_MIPSEL "
    "-D__CHAR_UNSIGNED__");

// Joins the lists in the given order. Paths are passed as braced lists rather than through words,
// so each stays a single argument.
Lines concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class ToolRuns : public DriverRun {
 protected:
  void SetUp() override {
    DriverRun::SetUp();
    // The same stem comes with several extensions because the extension decides where in the tool
    // chain an input enters. src/a.cpp shows that an output keeps its directory.
    write_inputs({"a.c", "b.c", "main.c", "a.asm", "a.s", "a.i", "src/a.cpp"});
  }
  // Path of the temporary file with number n. In an empty directory the driver's first one is HX2.
  std::string t(int n) const { return temp + "/HX" + std::to_string(n); }
};

// Arguments with characters a shell would act on reach the tool as written (after the C
// runtime's split, which takes the quotes away): no shell stands between the driver and it.
TEST_F(ToolRuns, ShellMetacharactersReachTheToolAsWritten) {
  // ${IFS} expands to blanks in a shell, so these arguments would run commands there while holding
  // no real blank that could split them here. Only the last one has a real blank, and it is
  // quoted.
  const Lines defines = {"-DSEMI=a;touch${IFS}pwned", "-DPIPE=a|touch${IFS}pwned",
                         "-DSUB=$(touch${IFS}pwned)", "-DTICK=`touch${IFS}pwned`",
                         "-DOUT=a>redirected",        "-DSTAR=*",
                         "-DAND=a&&touch${IFS}pwned", "-DQ=\"a;b c\""};
  Lines args = defines;
  args.insert(args.end(), {"-E", "a.c"});
  RunResult r = run("zcps1", args);
  ASSERT_EQ(r.status, 0) << r.out;
  Lines got = args_of(0);
  Lines expected = defines;
  expected.back() = "-DQ=a;b c";
  // Guards the iterator arithmetic in the next check.
  ASSERT_GE(got.size(), 2 + expected.size());
  EXPECT_EQ(Lines(got.begin() + 2, got.begin() + 2 + expected.size()), expected);
  // These files would appear only if a shell had acted on the arguments.
  EXPECT_FALSE(file_exists(work + "/pwned"));
  EXPECT_FALSE(file_exists(work + "/redirected"));
}

// zcps1 -O2 -g -Iinc -DDEBUG -c main.c, with the tools in one directory and TMP naming temp.
TEST_F(ToolRuns, WorkedExampleCompileToObject) {
  // The configuration names no temporary directory, so the location has to come from TMP.
  write_config_text("tavi.ini", "[zcps1]\ncompiler_path = " + to_backslashes(tools) +
                                    "\nassembler_path = " + to_backslashes(tools) + "\n");
  RunResult r = run("zcps1", words("-O2 -g -Iinc -DDEBUG -c main.c"));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(calls(), words("cppps1 cc1ps1 asps1"));
  // The order is fixed arguments, user options, language switch, target macros, language macros,
  // input and output. -O2 appears only as -D__OPTIMIZE__, at the place where the user wrote it.
  EXPECT_EQ(args_of(0), concat({words("-undef -D__GNUC__=2 -D__OPTIMIZE__ -Iinc -DDEBUG -lang-c"),
                                ps1_c_macros,
                                words("-D_LANGUAGE_C -DLANGUAGE_C main.c"),
                                {t(2)}}));
  EXPECT_EQ(args_of(1), concat({words("-quiet -O2 -g"), {t(2), "-o", t(3)}}));
  // -O2 and -g stop at the compiler, and the assembler gets neither.
  EXPECT_EQ(args_of(2), concat({words("-q"), {t(3), "-o", "main.obj"}}));
  EXPECT_TRUE(file_exists(work + "/main.obj"));
  EXPECT_EQ(temp_files(), Lines{}) << "temporary files are deleted";
}

TEST_F(ToolRuns, VerboseEchoesEachCommandWithTrailingBlanks) {
  RunResult r = run("zcps1", words("-v -c a.s"));
  ASSERT_EQ(r.status, 0) << r.out;
  std::string as_path = to_backslashes(tools) + "\\asps1";
  // The whole output is compared, so the blank after a.obj counts. A .s input needs the assembler
  // alone, which keeps the echo to one command.
  EXPECT_EQ(r.out, "ZCPS1 3.06.0018 (Win32, PS1 version 3.02)\n" + as_path + " -q a.s -o a.obj \n");
}

struct SequenceCase {
  const char* args;
  const char* tools;
  const char* last_args;  // the last arguments of the last tool
};

class ToolSequence : public ToolRuns, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(ToolSequence, RunsTheToolsTheInputNeeds) {
  const SequenceCase& c = GetParam();
  RunResult r = run("zcps1", words(c.args));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(calls(), words(c.tools));
  // Some rows expect no tool at all, and the index below would wrap around at size zero.
  if (calls().empty()) return;
  Lines last = args_of(calls().size() - 1), tail = words(c.last_args);
  ASSERT_GE(last.size(), tail.size());
  EXPECT_EQ(Lines(last.end() - tail.size(), last.end()), tail);
}

// With -E the output name is a plain last argument without -o, and with no name given there is
// none. An input already past the requested stage, such as a.s with -S, runs nothing and still
// succeeds. -x c overrides the extension for the inputs after it until -x none: a.s is then
// compiled as C, and a.asm goes by its extension again.
INSTANTIATE_TEST_SUITE_P(Kinds, ToolSequence,
                         ::testing::Values(SequenceCase{"-E a.c", "cppps1", "-DLANGUAGE_C a.c"},
                                           SequenceCase{"-E a.c -o a.out.i", "cppps1", "a.c a.out.i"},
                                           SequenceCase{"-S a.c", "cppps1 cc1ps1", "-o a.s"},
                                           SequenceCase{"-c src\\a.cpp", "cppps1 cc1plps1 asps1",
                                                        "-o src/a.obj"},
                                           SequenceCase{"-c a.asm", "cppps1 asps1", "-o a.obj"},
                                           SequenceCase{"-c a.s", "asps1", "-q a.s -o a.obj"},
                                           SequenceCase{"-c a.i", "cc1ps1 asps1", "-o a.obj"},
                                           SequenceCase{"-S a.s", "", ""}, SequenceCase{"-E a.i", "", ""},
                                           SequenceCase{"-x c -c a.s", "cppps1 cc1ps1 asps1", "-o a.obj"},
                                           SequenceCase{"-x c -c a.s -x none a.asm",
                                                        "cppps1 cc1ps1 asps1 cppps1 asps1", "-o a.obj"},
                                           SequenceCase{"-M a.c", "cppps1", "a.c"}));

struct PreprocessorCase {
  const char* args;
  const char* expected;  // the preprocessor's arguments after the fixed "-undef -D__GNUC__=2"
};

class PreprocessorArgs : public ToolRuns, public ::testing::WithParamInterface<PreprocessorCase> {};

// Each row uses -c, so the last argument is the temporary output, which is cut off before
// comparing.
TEST_P(PreprocessorArgs, FollowTheLanguageAndModes) {
  RunResult r = run("zcps1", words(GetParam().args));
  ASSERT_EQ(r.status, 0) << r.out;
  Lines got = args_of(0);
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(Lines(got.begin() + 2, got.end() - 1), words(GetParam().expected)) << GetParam().args;
}

// -ansi adds -trigraphs, -$ and -D__STRICT_ANSI__ and drops -D__EXTENSIONS__ and -DLANGUAGE_C, but
// keeps -Dmips. -undef drops the machine macros from -Dmips to -D_ORBA and is not repeated among
// the arguments. -comments-c++ changes the language switch itself instead of adding an option.
INSTANTIATE_TEST_SUITE_P(
    Modes, PreprocessorArgs,
    ::testing::Values(
        PreprocessorCase{"-c src\\a.cpp",
                         "-lang-c++ -D__cplusplus -Dmips -D__mips__ -D__mips -Dpsx -D__psx__ -D__psx -D_ORBA "
                         "-D__EXTENSIONS__ -D_MIPSEL -D__CHAR_UNSIGNED__ -D_LANGUAGE_C_PLUS_PLUS src/a.cpp"},
        PreprocessorCase{
            "-c a.asm",
            "-lang-asm -Dmips -D__mips__ -D__mips -Dpsx -D__psx__ -D__psx -D_ORBA -D__EXTENSIONS__ "
            "-D_MIPSEL -D__CHAR_UNSIGNED__ -D_LANGUAGE_ASSEMBLY -DLANGUAGE_ASSEMBLY a.asm"},
        PreprocessorCase{"-ansi -c a.c",
                         "-trigraphs -$ -D__STRICT_ANSI__ -lang-c -Dmips -D__mips__ -D__mips -Dpsx -D__psx__ "
                         "-D__psx -D_ORBA -D_MIPSEL -D__CHAR_UNSIGNED__ -D_LANGUAGE_C a.c"},
        PreprocessorCase{"-undef -c a.c",
                         "-lang-c -D__EXTENSIONS__ -D_MIPSEL -D__CHAR_UNSIGNED__ -D_LANGUAGE_C "
                         "-DLANGUAGE_C a.c"},
        PreprocessorCase{"-comments-c++ -undef -c a.c",
                         "-lang-c-c++-comments -D__EXTENSIONS__ -D_MIPSEL -D__CHAR_UNSIGNED__ -D_LANGUAGE_C "
                         "-DLANGUAGE_C a.c"},
        PreprocessorCase{"-MD -undef -c a.c",
                         "-MD a.d -lang-c -D__EXTENSIONS__ -D_MIPSEL -D__CHAR_UNSIGNED__ "
                         "-D_LANGUAGE_C -DLANGUAGE_C a.c"}));

TEST_F(ToolRuns, SaturnAnsiUsesItsAnsiList) {
  RunResult r = run("zcsat", words("-ansi -undef -E a.c"));
  ASSERT_EQ(r.status, 0) << r.out;
  // The strict macro appears twice: once from -ansi before the language switch, and once from
  // Saturn's own list after it.
  EXPECT_EQ(args_of(0), words("-undef -D__GNUC__=2 -trigraphs -$ -D__STRICT_ANSI__ -lang-c -D__STRICT_ANSI__ "
                              "-D_LANGUAGE_C a.c"));
}

TEST_F(ToolRuns, SeveralInputsAreCompiledInOrderWithoutLinking) {
  RunResult r = run("zcps1", words("-c a.c b.c"));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(calls(), words("cppps1 cc1ps1 asps1 cppps1 cc1ps1 asps1"));
  EXPECT_EQ(args_of(2).back(), "a.obj");
  EXPECT_EQ(args_of(5).back(), "b.obj");
  // Call 3 preprocesses b.c. The first input used HX2 and HX3, so the next number is 4 even though
  // both inputs share one run.
  EXPECT_EQ(args_of(3).back(), t(4)) << "temporary numbers keep counting across inputs";
}

TEST_F(ToolRuns, AFailingToolStopsTheRunAndItsOutputIsShown) {
  env["FAKE_FAIL"] = "cc1ps1";
  RunResult r = run("zcps1", words("-c a.c b.c"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(calls(), words("cppps1 cc1ps1")) << "b.c is not compiled";
  EXPECT_EQ(r.out, "cc1ps1: failing as asked\n") << "the tool's standard error reaches standard output";
  EXPECT_EQ(r.err, "");
  // The preprocessor had already written its output when the compiler failed, so this shows that
  // cleanup also runs after an error.
  EXPECT_EQ(temp_files(), Lines{});
}

TEST_F(ToolRuns, AFailingLinkerEndsWithStatusOne) {
  // Here the failure comes at the last step, when the objects and the link script exist as well.
  env["FAKE_FAIL"] = "orblink";
  RunResult r = run("zcps1", words("a.c"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(calls(), words("cppps1 cc1ps1 asps1 orblink"));
  EXPECT_EQ(temp_files(), Lines{});
}

TEST_F(ToolRuns, AToolThatCannotBeStartedIsNamed) {
  // The preprocessor can still run, so a temporary file exists when the compiler's start fails,
  // and it must be removed.
  std::filesystem::remove(tools + "/cc1ps1");
  RunResult r = run("zcps1", words("-c a.c"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Error : could not execute cc1ps1\n");
  EXPECT_EQ(temp_files(), Lines{});
}

TEST_F(ToolRuns, SaveTempsKeepsTheNumberedFilesAndTheScript) {
  RunResult r = run("zcps1", words("-save-temps a.c"));
  ASSERT_EQ(r.status, 0) << r.out;
  // One run to the linker uses four numbers: preprocessor output, compiler output, object file and
  // link script.
  EXPECT_EQ(temp_files(), words("HX2 HX3 HX4 HX5"));
}

TEST_F(ToolRuns, ExistingNamesAndPlantedLinksAreSkipped) {
  write_text(temp + "/HX2", "somebody else's");
  // The link's target does not exist, so a check that followed the link would take HX3 for a free
  // name and create the victim file.
  std::filesystem::create_symlink(root + "/victim", temp + "/HX3");
  RunResult r = run("zcps1", words("-c a.c"));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(args_of(0).back(), t(4));
  EXPECT_EQ(args_of(1).back(), t(5));
  EXPECT_EQ(read_text(temp + "/HX2"), "somebody else's");
  EXPECT_FALSE(file_exists(root + "/victim")) << "nothing is written through a planted link";
  // Both stay because the driver deletes only files it created itself.
  EXPECT_EQ(temp_files(), words("HX2 HX3"));
}

TEST_F(ToolRuns, AFileNamedLikeATemporaryFileIsNotRemoved) {
  // The compiler moves its input HX2 aside under the name hx2: that file is not the driver's.
  env["FAKE_RENAME_INPUT"] = "cc1ps1";
  RunResult r = run("zcps1", words("-c a.c"));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(args_of(1)[1], t(2));
  // hx2 differs from HX2 only in case. Input names are matched without regard to case, but
  // deletion must not be, or this file would go too.
  EXPECT_EQ(temp_files(), words("hx2")) << "only the files the driver made are deleted";
}

TEST_F(ToolRuns, TemporaryFilesGoToTheSystemDirectoryWhenNoneConfiguredIsUsable) {
  env["TMP"] = root + "/missing";
  RunResult r = run("zcps1", words("-c a.c"));
  ASSERT_EQ(r.status, 0) << r.out;
  std::string first = args_of(0).back();
  // Only the start of the name is checked, since the system directory is shared and other files
  // may already hold the first numbers.
  EXPECT_TRUE(first.starts_with(std::string(P_tmpdir) + "/HX")) << first;
  EXPECT_FALSE(file_exists(first)) << "and are deleted at the end";
}

TEST_F(ToolRuns, TemporaryFilesFallBackToTmpdirWhenTmpIsNoDirectory) {
  env["TMP"] = root + "/missing";
  write_config("tmpdir = " + root + "/alt\n");
  // The fallback directory must exist before the run, because a directory that is missing is
  // passed over just as TMP is here.
  std::filesystem::create_directories(root + "/alt");
  RunResult r = run("zcps1", words("-c a.c"));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(args_of(0).back(), root + "/alt/HX2");
}

TEST_F(ToolRuns, UncreatableTemporaryFileEndsTheRun) {
  env["TMP"] = "/proc";  // a directory in which no file can be created
  RunResult r = run("zcps1", words("-c a.c"));
  EXPECT_EQ(r.status, 1);
  // /proc is a real directory, so it is accepted and no fallback is tried. The failure shows only
  // when the first file is created, before any tool starts.
  EXPECT_EQ(r.out, "Error - could not create temporary file '/proc\\HX2'\n");
  EXPECT_EQ(calls(), Lines{});
}

}  // namespace
}  // namespace hcdrv_test
