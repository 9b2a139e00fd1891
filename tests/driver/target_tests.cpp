// Target selection by program name, the usage text, the version line, -thumb and -G,
// against the real program.
#include "harness.h"

namespace hcdrv_test {
namespace {

const std::string ps1_usage =
    "CC for PlayStation (Corvel) v3.06.0018 (Win32)\n"
    "Usage: ZCPS1 [options / files]\n"
    "\n"
    "Main options :\n"
    " -c          compile to object file\n"
    " -S          compile to assembler source\n"
    " -E          pre-process only\n"
    " -v          print executed commands\n"
    " -o FILE     specify output file\n"
    " -l LIBRARY  specify library to link in\n"
    " -L DIR      specify directory to search for libraries\n"
    " -I DIR      specify directory to search for include files\n"
    " -D NAME     define pre-processor macro\n"
    " -D NAME=DEF define pre-processor macro to string DEF\n"
    " -U NAME     undefine pre-processor macro\n"
    " -g          generate debugging information\n"
    " -ON         set optimisation level N : O0=none, O3=max\n"
    " -f...       compiler option/optimisation - see compiler documentation\n"
    " -m...       machine specific option - see compiler documentation\n"
    " -G SIZE     set variable size for gp register optimisation : 0=none\n"
    " -mgpopt     improve gp register optimisation\n"
    " -ansi       check code for ANSI compliance\n"
    " -Wall       enable all warnings\n"
    " -w          disable all warnings\n"
    " -W...       other warning control - see compiler documentation\n"
    " -Wp,...     specify pre-processor option(s)\n"
    " -Wa,...     specify assembler option(s)\n"
    " -Wl,...     specify linker option(s)\n"
    " -X...       specify linker option (same as -Wl,...)\n"
    " -nostdlib   do not link in the standard libraries\n"
    " -save-temps preserve intermediate temporary files\n"
    "\n"
    "Associated expected tools: \n"
    "C preprocessor : cppps1     (in INI 'compiler_path' directory)\n"
    "C compiler     : cc1ps1     (in INI 'compiler_path' directory)\n"
    "C++ compiler   : cc1plps1   (in INI 'compiler_path' directory)\n"
    "Assembler      : asps1      (in INI 'assembler_path' directory)\n"
    "Linker         : orblink    (in INI 'linker_path' directory)\n"
    "\n"
    "See the supplied compiler documentation for further information\n";

TEST_F(DriverRun, UsageTextWithoutArgumentsEvenWithoutConfiguration) {
  // The usage text must come before any need for the configuration, so the run has to give the
  // same output with this variable left without a value.
  env["TAVI_PATH"] = std::nullopt;
  RunResult r = run("zcps1", {});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, ps1_usage);
}

TEST_F(DriverRun, PdaUsageShowsTheArmHelpLines) {
  RunResult r = run("zcpkt", {});
  EXPECT_EQ(r.status, 1);
  // The searched text spans whole neighbouring lines, so it fixes their order and also shows that
  // no -G line stands between -m... and -mgpopt, as it does in the PlayStation text.
  EXPECT_NE(r.out.find(" -m...       machine specific option - see compiler documentation\n"
                       " -mgpopt     improve gp register optimisation\n"
                       " -thumb      generate THUMB code\n"
                       " -arm        generate ARM7TDMI code(default)\n"
                       " -i          allow arm/thumb code interleaving(-mthumb-interwork)\n"
                       " -ansi "),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Linker         : tavilink   (in INI"), std::string::npos);
}

TEST_F(DriverRun, SaturnUsageHasNoTargetHelpLines) {
  RunResult r = run("zcsat", {});
  // The -m... line is followed directly by -ansi, which leaves no room for the -G and -mgpopt
  // lines. Saturn refuses -G, as GFailures shows.
  EXPECT_NE(r.out.find("compiler documentation\n -ansi "), std::string::npos) << r.out;
}

// The usage head is the first output line without its line feed.
struct SelectionCase {
  const char* program_name;
  const char* usage_head;
};

class TargetSelection : public DriverRun, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(TargetSelection, ByTheLowerCasedProgramName) {
  // Without arguments the first line of the usage text names the chosen target, so no tool has to
  // run.
  RunResult r = run_as(GetParam().program_name, {});
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), GetParam().usage_head);
}

// A target name may stand anywhere in the program name, as in my-zcpkt-gcc, and its case does not
// matter. The directory is searched too: c:\zcps1\zcsat.exe selects PlayStation, not Saturn. A
// name that holds no target, such as cc.exe, falls back to PlayStation.
INSTANTIATE_TEST_SUITE_P(
    Names, TargetSelection,
    ::testing::Values(SelectionCase{"ZCSAT.EXE", "CC for Saturn SH v3.06.0018 (Win32)"},
                      SelectionCase{"cc.exe", "CC for PlayStation (Corvel) v3.06.0018 (Win32)"},
                      SelectionCase{"c:\\zcps1\\zcsat.exe", "CC for PlayStation (Corvel) v3.06.0018 (Win32)"},
                      SelectionCase{"/opt/ZcNin", "CC for Nintendo 64 v3.06.0018 (Win32)"},
                      SelectionCase{"zcphx", "CC for Kestrel v3.06.0018 (Win32)"},
                      SelectionCase{"my-zcpkt-gcc",
                                    "CC for PlayStation PDA - ARM(Corvel) v3.06.0018 (Win32)"}));

class Targets : public DriverRun {
 protected:
  void SetUp() override {
    DriverRun::SetUp();
    // Options such as -thumb show their effect only in a compile, so an input must exist.
    write_inputs({"a.c"});
  }
};

TEST_F(Targets, VersionLineComesBeforeTheFirstCommand) {
  RunResult r = run("zcps1", words("-v -c a.c"));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), "ZCPS1 3.06.0018 (Win32, PS1 version 3.02)\n");
  // The first echoed command has to begin right after the version line's line feed, so nothing may
  // be printed between them.
  EXPECT_EQ(r.out.find(to_backslashes(tools) + "\\cppps1 -undef -D__GNUC__=2 -v "), r.out.find('\n') + 1);
  // -v is also passed on: the preprocessor gets -v and the compiler gets -version. HX2 is the
  // preprocessor's output and the compiler's input.
  EXPECT_EQ(args_of(1), words("-quiet -version " + temp + "/HX2 -o " + temp + "/HX3"));
}

TEST_F(Targets, ThumbSwitchesThePdaTarget) {
  RunResult r = run("zcpkt", words("-thumb -v -c a.c"));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), "ZCPKT 3.06.0018 (Win32, PKT(THUMB) version 3.01)\n");
  // Only the preprocessor and the compiler change with -thumb. The assembler is aspkt in both
  // modes.
  EXPECT_EQ(calls(), words("cppthb cc1thb aspkt"));
  // The whole list is compared because -thumb also replaces the macros: -Dthumb stands where the
  // ARM mode has -Darm.
  EXPECT_EQ(args_of(0), words("-undef -D__GNUC__=2 -v -lang-c -Dthumb -D__thumb__ -D__thumb -Dpda -D__pda__ "
                              "-D__pda -D_ORBA -D__EXTENSIONS__ -D_MIPSEL -D__CHAR_UNSIGNED__ -D_LANGUAGE_C "
                              "-DLANGUAGE_C a.c " +
                              temp + "/HX2"));
}

TEST_F(Targets, PdaArmByDefault) {
  ASSERT_EQ(run("zcpkt", words("-arm -i -c a.c")).status, 0);
  EXPECT_EQ(calls(), words("cppa7 cc1a7 aspkt"));
  // Index 3 is the first macro, after -undef, -D__GNUC__=2 and -lang-c.
  EXPECT_EQ(args_of(0)[3], "-Darm");
  // -i reaches the compiler as -mthumb-interwork, while -arm selects the mode and is not passed
  // on.
  EXPECT_EQ(args_of(1), words("-quiet -mthumb-interwork " + temp + "/HX2 -o " + temp + "/HX3"));
  EXPECT_EQ(args_of(2), words("-q " + temp + "/HX3 -o a.obj"));
}

TEST_F(Targets, ThumbIsIgnoredOnOtherTargets) {
  ASSERT_EQ(run("zcps1", words("-thumb -c a.c")).status, 0);
  // The option is accepted without a message and the usual PlayStation tools run.
  EXPECT_EQ(calls(), words("cppps1 cc1ps1 asps1"));
}

TEST_F(Targets, Nintendo64GetsGZeroBeforeTheUsersG) {
  ASSERT_EQ(run("zcnin", words("-G 8 -c a.c")).status, 0);
  // The target's own -G0 is not replaced but comes first, so the user's value is the later of the
  // two. The separate form "-G 8" is joined to -G8, and the assembler gets the same pair.
  EXPECT_EQ(args_of(1), words("-quiet -G0 -G8 " + temp + "/HX2 -o " + temp + "/HX3"));
  EXPECT_EQ(args_of(2), words("-q -G0 -G8 " + temp + "/HX3 -o a.obj"));
}

TEST_F(Targets, JoinedGOnPlayStation) {
  ASSERT_EQ(run("zcps1", words("-G4 -c a.c")).status, 0);
  // No -G0 is added here, unlike on Nintendo 64.
  EXPECT_EQ(args_of(2), words("-q -G4 " + temp + "/HX3 -o a.obj"));
}

TEST_F(Targets, GFailures) {
  // Saturn refuses the option even with a valid size. On PlayStation the option is known, so only
  // the missing size is an error.
  RunResult saturn = run("zcsat", words("-G 8 a.c"));
  EXPECT_EQ(saturn.status, 1);
  EXPECT_EQ(saturn.out, "-G not supported on this target\n");
  RunResult missing = run("zcps1", words("a.c -G"));
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "Error - missing parameter to option '-G'\n");
  EXPECT_EQ(calls(), Lines{});
}

}  // namespace
}  // namespace hcdrv_test
