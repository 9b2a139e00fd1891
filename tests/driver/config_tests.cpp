// Configuration against the real program: which file is read, the section and key rules,
// tool directories, the temporary directory and the exports to the children's environment.
#include <filesystem>

#include "harness.h"

namespace hcdrv_test {
namespace {

// Runs the driver under varied configurations and judges each run by its status, its output and
// what the fake tools recorded: which were called, with which arguments and environment. SetUp
// calls the base fixture first, because write_inputs needs the work directory it creates. A test
// must change env or the configuration file before it calls run, since both are read afresh for
// each run. Tool records pile up over the runs of one test, so args_of(1) can belong to the second
// run.
class Config : public DriverRun {
 protected:
  void SetUp() override {
    DriverRun::SetUp();
    write_inputs({"a.c", "a.s"});
    write_inputs({"b.obj"}, "object\n");
  }
  // Renames the file that SetUp wrote, so its text stays the same and only the file name and the
  // variable that leads to it differ. The nullopt keeps TAVI_PATH out of the child's environment
  // altogether.
  void only_orba() {
    env["TAVI_PATH"] = std::nullopt;
    env["ORBA_PATH"] = config;
    std::filesystem::rename(config + "/tavi.ini", config + "/orba.ini");
  }
};

TEST_F(Config, NoReadableFileStopsTheRun) {
  // The directory is never created and ORBA_PATH is not set either, so both lookups fail.
  env["TAVI_PATH"] = root + "/nowhere";
  RunResult r = run("zcps1", words("-c a.c"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Error - can't read 'tavi.ini' or 'orba.ini' config files - stopping.\n");
  EXPECT_EQ(calls(), Lines{});
}

TEST_F(Config, OrbaIniIsTheSecondChoice) {
  only_orba();
  RunResult r = run("zcps1", words("-c a.s"));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(calls(), words("asps1"));
}

TEST_F(Config, TaviPathMayEndInASeparator) {
  env["TAVI_PATH"] = config + "/";
  EXPECT_EQ(run("zcps1", words("-c a.s")).status, 0);
  env["TAVI_PATH"] = to_backslashes(config) + "\\";
  EXPECT_EQ(run("zcps1", words("-c a.s")).status, 0);
}

TEST_F(Config, MissingToolDirectoriesDefaultToTheConfigurationDirectory) {
  std::filesystem::create_symlink(FAKE_TOOL, config + "/asps1");
  // No directory key and no tool variable is set here, so the link made above in the configuration
  // directory is the only asps1 that can be found.
  write_config_text("tavi.ini", "[zcps1]\n");
  RunResult r = run("zcps1", words("-v -c a.s"));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find(to_backslashes(config) + "\\asps1 -q a.s -o a.obj \n"), std::string::npos) << r.out;
}

TEST_F(Config, EnvironmentToolDirectoriesServeWhenTheKeyIsMissing) {
  write_config_text("tavi.ini", "[zcps1]\nassembler_path = " + root + "/nowhere\n");
  env["COMPILER_PATH"] = tools;
  env["ASSEMBLER_PATH"] = root + "/ignored";
  env["LINKER_PATH"] = tools;
  RunResult r = run("zcps1", words("a.c"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(calls(), words("cppps1 cc1ps1")) << "the key wins over ASSEMBLER_PATH";
  EXPECT_NE(r.out.find("Error : could not execute asps1\n"), std::string::npos) << r.out;
}

TEST_F(Config, SectionHeaderIgnoresCaseButNotTrailingText) {
  write_config_text("tavi.ini",
                    "[ZCPS1]\nflags = -DFROM_CONFIG\n" + std::string("[zcps1] ;main\nflags = -DWRONG\n"));
  env["COMPILER_PATH"] = tools;
  ASSERT_EQ(run("zcps1", words("-E a.c")).status, 0);
  // Index 2 is the first place that configured flags can take; without flags it holds -lang-c, as
  // the second half shows.
  EXPECT_EQ(args_of(0)[2], "-DFROM_CONFIG");

  // One trailing blank is enough to spoil a header, so neither section counts and neither flags
  // line is used.
  write_config_text("tavi.ini", "[zcps1] \nflags = -DWRONG\n[zcps1] ;main\nflags = -DWRONG\n");
  ASSERT_EQ(run("zcps1", words("-E a.c")).status, 0);
  EXPECT_EQ(args_of(1)[2], "-lang-c");
}

TEST_F(Config, OnlyTheFirstSectionOfTheNameIsRead) {
  // The first section is empty and ends at the second header, so the compiler_path below it is
  // never seen and cppps1 is not found.
  write_config_text("tavi.ini", "[zcps1]\n[zcps1]\ncompiler_path = " + tools + "\n");
  RunResult r = run("zcps1", words("-E a.c"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Error : could not execute cppps1\n");
}

TEST_F(Config, FlagsComeBeforeTheArguments) {
  // The key matches in upper case, and the second equals sign and the surrounding blanks are
  // skipped. Of the two flags, -O2 reaches cc1ps1 ahead of the command line's -O0, while -DX goes
  // to the preprocessor only.
  write_config("FLAGS= = -O2  -DX=\"a b\"  \n");
  ASSERT_EQ(run("zcps1", words("-O0 -S a.c")).status, 0);
  EXPECT_EQ(args_of(1), words("-quiet -O2 -O0 " + temp + "/HX2 -o a.s"));
  EXPECT_EQ(args_of(0)[2], "-D__OPTIMIZE__");
  EXPECT_EQ(args_of(0)[3], "-DX=a b") << "quotes group and are removed on the way to the child";
}

TEST_F(Config, EmptyValueEndsTheSearchAndKeysMatchAsPrefixes) {
  // The key stdlib matches the start of stdlibrary, which leaves "rary = x" as its value; split at
  // blanks, that makes three libraries: rary, = and x.
  write_config("flags =\nflags = -DSECOND\nstdlibrary = x\n");
  ASSERT_EQ(run("zcps1", words("-E a.c")).status, 0);
  EXPECT_EQ(args_of(0)[2], "-lang-c") << "an empty flags line ends the search for flags";
  ASSERT_EQ(run("zcps1", words("b.obj")).status, 0);
  // Call 0 was the preprocessor of the -E run, so the linker of this run is call 1.
  std::string script = script_of(1);
  EXPECT_NE(script.find("\tinclib\t\"rary\"\r\n\tinclib\t\"=\"\r\n\tinclib\t\"x\"\r\n"), std::string::npos)
      << script;
}

TEST_F(Config, StdlibWithTwoBlanksGivesAnEmptyLibrary) {
  // Each single blank separates two names, so the second blank yields an empty name between a.lib
  // and b.lib.
  write_config("stdlib = a.lib  b.lib\n");
  ASSERT_EQ(run("zcps1", words("b.obj")).status, 0);
  std::string script = script_of(0);
  EXPECT_NE(script.find("\tinclib\t\"a.lib\"\r\n\tinclib\t\"\"\r\n\tinclib\t\"b.lib\"\r\n"),
            std::string::npos)
      << script;
}

TEST_F(Config, IncludePathsAreExportedWithForwardSlashes) {
  // A value from the user's environment, which the configuration key must replace.
  env["C_INCLUDE_PATH"] = "/user/value";
  write_config("c_include_path = c:\\inc\\sys\ncplus_include_path = c:\\inc\\cpp;d:\\x\n");
  ASSERT_EQ(run("zcps1", words("-c a.s")).status, 0);
  std::string e = env_of(0);
  EXPECT_NE(e.find("C_INCLUDE_PATH=c:/inc/sys\n"), std::string::npos) << e;
  EXPECT_NE(e.find("CPLUS_INCLUDE_PATH=c:/inc/cpp;d:/x\n"), std::string::npos) << e;
}

TEST_F(Config, TemporaryDirectoryFromTmpIsExportedWhereUnset) {
  ASSERT_EQ(run("zcps1", words("-c a.s")).status, 0);
  EXPECT_EQ(env_of(0), "C_INCLUDE_PATH=\nCPLUS_INCLUDE_PATH=\nTMPDIR=" + temp + "\nTMP=" + temp +
                           "\nTEMP=" + temp + "\n");
}

TEST_F(Config, TmpdirKeyReplacesTheDirectoryButNotTheUsersTmp) {
  // The fixture sets TMP but neither TMPDIR nor TEMP, so the key fills those two and leaves TMP
  // alone.
  write_config("tmpdir = " + root + "/keydir\n");
  std::filesystem::create_directories(root + "/keydir");
  ASSERT_EQ(run("zcps1", words("-c a.c")).status, 0);
  EXPECT_EQ(env_of(0), "C_INCLUDE_PATH=\nCPLUS_INCLUDE_PATH=\nTMPDIR=" + root + "/keydir\nTMP=" + temp +
                           "\nTEMP=" + root + "/keydir\n");
  EXPECT_EQ(args_of(0).back(), temp + "/HX2") << "temporary names follow TMP";
}

TEST_F(Config, WithoutTemporaryVariablesTheCurrentDirectoryServes) {
  env["TMP"] = std::nullopt;
  ASSERT_EQ(run("zcps1", words("-save-temps -c a.c")).status, 0);
  EXPECT_EQ(args_of(0).back(), "./HX2");
  EXPECT_TRUE(file_exists(work + "/HX2"));
  EXPECT_EQ(env_of(0), "C_INCLUDE_PATH=\nCPLUS_INCLUDE_PATH=\nTMPDIR=.\nTMP=.\nTEMP=.\n");
}

TEST_F(Config, ToolDirectoriesAreMatchedWithoutRegardToCase) {
  // Only the lower-case directory exists, so on a case-sensitive file system the driver has to
  // find it by comparing names itself.
  std::string upper = root + "/TOOLS";
  write_config_text("tavi.ini", "[zcps1]\nassembler_path = " + to_backslashes(upper) + "\n");
  RunResult r = run("zcps1", words("-c a.s"));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(calls(), words("asps1"));
}

}  // namespace
}  // namespace hcdrv_test
