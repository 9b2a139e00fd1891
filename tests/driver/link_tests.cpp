// The link step against the real program: the generated linker script (CR LF line ends),
// the library search, the linker's command and the configured overrides.
#include <filesystem>

#include "harness.h"

namespace hcdrv_test {
namespace {

// Checks the link step by comparing the whole script and argument list that the linker received.
// An expected script is put together in the order the driver writes it: the target's template, one
// include per input, one inclib per library, then the regs line. The fixture's helpers look at the
// last recorded call, which is the linker in a run that links. This constant is the template
// expected for zcps1; the line ends are part of the comparison.
const std::string template_a =
    "text\tgroup\r\nbss\tgroup\tbss\r\n\tsection\t.rdata,text\r\n\tsection\t.text,text\r\n"
    "\tsection\t.ctors,text\r\n\tsection\t.dtors,text\r\n\tsection\t.data,text\r\n\tsection\t.sdata,text\r\n"
    "\tsection\t.sbss,bss\r\n\tsection\t.bss,bss\r\n";

// The template expected for zcnin, whose script ends after the includes and libraries unless an
// entry point is given.
const std::string template_c =
    "\torg $b0000000\r\nhdr\tgroup\r\ntext\tgroup\tobj($80020400)\r\nbss\tgroup\tobj(),bss\r\n"
    "\tsectalign\t16\r\n\tsection\t.header,hdr\r\n\tsection\t.start,text\r\n\tsection\t.rdata,text\r\n"
    "\tsection\t.rodata,text\r\n\tsection\t.text,text\r\n\tsection.4\t.ctors,text\r\n"
    "\tsection.4\t.dtors,text\r\n\tsection\t.data,text\r\n\tsection\t.sdata,text\r\n\tsection\t.sbss,bss\r\n"
    "\tsection\t.bss,bss\r\n";

std::string include(const std::string& name) { return "\tinclude\t\"" + name + "\"\r\n"; }
std::string inclib(const std::string& name) { return "\tinclib\t\"" + name + "\"\r\n"; }
// Closes the script for zcps1 and zcpkt when the command line names no entry point.
const std::string default_regs = "\tregs\tpc=__TAVI_ENTRY_POINT\r\n";

class Link : public DriverRun {
 protected:
  void SetUp() override {
    DriverRun::SetUp();
    write_inputs({"a.c", "main.c", "util.obj", "b.obj"});
  }
  // The driver numbers its temporary files from 2. A C source uses up HX2 to HX4, the last being
  // its object, so the script is HX5; with only object files as input the script is HX2.
  std::string temp_bs(int n) const { return to_backslashes(temp) + "\\HX" + std::to_string(n); }
  // The linker is the last call.
  Lines linker_args() const { return args_of(calls().size() - 1); }
  // Looks up the last call anew each time, so after a second run in the same test it returns the
  // newer script.
  std::string linker_script() const { return script_of(calls().size() - 1); }
};

// zcps1 main.c util.obj -o game, with the standard libraries of the configuration.
TEST_F(Link, WorkedExampleLinkWithScript) {
  // The directories are written with backslashes, so the driver must translate them before it can
  // find the tools.
  write_config_text("tavi.ini", "[zcps1]\r\ncompiler_path = " + to_backslashes(tools) +
                                    "\r\nassembler_path = " + to_backslashes(tools) + "\r\nlinker_path = " +
                                    to_backslashes(tools) + "\r\nstdlib = libsn.lib libc.lib\r\n");
  RunResult r = run("zcps1", words("main.c util.obj -o game"));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(calls(), words("cppps1 cc1ps1 asps1 orblink"));
  EXPECT_EQ(linker_args(), Lines({"/c", "/g", "/q", "@" + temp_bs(5) + ",game"}));
  EXPECT_EQ(linker_script(), template_a + include(temp_bs(4)) + include("util.obj") + inclib("libsn.lib") +
                                 inclib("libc.lib") + default_regs);
  EXPECT_TRUE(file_exists(work + "/game"));
  EXPECT_EQ(temp_files(), Lines{});
}

TEST_F(Link, DefaultOutputAndIncludeOrderFollowTheInputs) {
  RunResult r = run("zcps1", words("-v b.obj a.c"));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find(to_backslashes(tools) + "\\orblink /c /g /q @" + temp_bs(5) + ",a.out \n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(linker_args(), Lines({"/c", "/g", "/q", "@" + temp_bs(5) + ",a.out"}));
  // The object compiled from a.c comes second because a.c does, although b.obj needed no compile
  // step.
  EXPECT_EQ(linker_script(), template_a + include("b.obj") + include(temp_bs(4)) + default_regs);
}

TEST_F(Link, CommandLineLibrariesFollowTheStandardOnesUnlessNostdlib) {
  write_config("stdlib = libc.lib\n");
  ASSERT_EQ(run("zcps1", words("-lm b.obj")).status, 0);
  // The option -lm becomes m.lib and goes after the configured libc.lib; with -nostdlib below,
  // only m.lib remains.
  EXPECT_EQ(linker_script(),
            template_a + include("b.obj") + inclib("libc.lib") + inclib("m.lib") + default_regs);
  ASSERT_EQ(run("zcps1", words("-nostdlib -lm b.obj")).status, 0);
  EXPECT_EQ(linker_script(), template_a + include("b.obj") + inclib("m.lib") + default_regs);
}

TEST_F(Link, LibrariesAreSearchedInTheLibraryDirectories) {
  write_text(work + "/lib/gfx.lib", "lib");
  // The file is in upper case but asked for as sys.lib: the search ignores case, and the script
  // keeps the spelling asked for.
  write_text(root + "/syslib/SYS.LIB", "lib");
  write_config("library_path = " + root + "/none;" + root + "/syslib\nstdlib = sys.lib\n");
  ASSERT_EQ(run("zcps1", words("-L lib -lgfx -lsnd b.obj")).status, 0);
  // Three outcomes: sys.lib is found in the second configured directory after the missing first
  // one, gfx.lib in the -L directory, and snd.lib nowhere, so it is passed on without a directory.
  EXPECT_EQ(linker_script(), template_a + include("b.obj") +
                                 inclib(to_backslashes(root) + "\\syslib\\sys.lib") + inclib("lib\\gfx.lib") +
                                 inclib("snd.lib") + default_regs);
}

TEST_F(Link, PdaLinkerGetsPdaExactlyOnce) {
  ASSERT_EQ(run("zcpkt", words("b.obj")).status, 0);
  EXPECT_EQ(calls(), words("tavilink"));
  EXPECT_EQ(linker_args(), Lines({"/c", "/pda", "@" + temp_bs(2) + ",a.out"}));
  EXPECT_EQ(linker_script(), include("b.obj") + default_regs) << "the PDA template is empty";

  // An empty linker_flags value must not remove /pda, which comes with the target.
  write_config("linker_flags =\n");
  ASSERT_EQ(run("zcpkt", words("b.obj")).status, 0);
  EXPECT_EQ(linker_args(), Lines({"/c", "/pda", "@" + temp_bs(2) + ",a.out"}));
}

TEST_F(Link, ConfiguredLinkerNameAndFlags) {
  std::filesystem::create_symlink(FAKE_TOOL, tools + "/orblink2");
  write_config("linker_name = orblink2\nlinker_flags = /x /y\n");
  ASSERT_EQ(run("zcps1", words("-Wl,m b.obj")).status, 0);
  EXPECT_EQ(calls(), words("orblink2"));
  // The order is the -Wl option, then the target's own /g and /q, then the configured flags.
  EXPECT_EQ(linker_args(), Lines({"/c", "/m", "/g", "/q", "/x", "/y", "@" + temp_bs(2) + ",a.out"}));
}

TEST_F(Link, ConfiguredLinkerMayBeAWholePath) {
  std::filesystem::create_directories(root + "/bin");
  std::filesystem::create_symlink(FAKE_TOOL, root + "/bin/orblink2");
  // With a directory in linker_name, linker_path is not used, although write_config still sets it
  // to the tools directory, which has no orblink2.
  write_config("linker_name = " + to_backslashes(root) + "\\bin\\orblink2\n");
  ASSERT_EQ(run("zcps1", words("b.obj")).status, 0);
  EXPECT_EQ(calls(), words("orblink2"));
  EXPECT_EQ(linker_args(), Lines({"/c", "/g", "/q", "@" + temp_bs(2) + ",a.out"}));
}

TEST_F(Link, Nintendo64WritesNoEntryLineUnlessGiven) {
  ASSERT_EQ(run("zcnin", words("b.obj")).status, 0);
  EXPECT_EQ(linker_script(), template_c + include("b.obj"));
  ASSERT_EQ(run("zcnin", words("-entrypoint start b.obj")).status, 0);
  EXPECT_EQ(linker_script(), template_c + include("b.obj") + "\tregs\tpc=start\r\n");
}

TEST_F(Link, OutputNamesReachTheLinkerWithBackslashes) {
  ASSERT_EQ(run("zcps1", words("-o out/game b.obj")).status, 0);
  EXPECT_EQ(linker_args().back(), "@" + temp_bs(2) + ",out\\game");
}

TEST_F(Link, LinkerOptionsComeBeforeTheTargetSwitches) {
  ASSERT_EQ(run("zcps1", words("-Wl,m,n -Xq b.obj")).status, 0);
  // The text after -Wl is split at commas into /m and /n, and -Xq gives /q. The target's own /q
  // follows all the same: duplicates are not removed.
  EXPECT_EQ(linker_args(), Lines({"/c", "/m", "/n", "/q", "/g", "/q", "@" + temp_bs(2) + ",a.out"}));
}

TEST_F(Link, LinkscriptReplacesTheTemplate) {
  // One line ends in CR LF and the other in LF alone. Both come out with CR LF, and the existing
  // CR is not doubled.
  write_text(work + "/my.lnk", "\torg $80010000\r\ntext\tgroup\n");
  ASSERT_EQ(run("zcps1", words("-linkscript my.lnk b.obj")).status, 0);
  EXPECT_EQ(linker_script(), "\torg $80010000\r\ntext\tgroup\r\n" + include("b.obj") + default_regs);
}

TEST_F(Link, UnreadableLinkscriptFallsBackToTheTemplate) {
  RunResult r = run("zcps1", words("-linkscript none.lnk b.obj"));
  // The message says Error, yet the run goes on with the built-in template and ends with status 0.
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, "Error - can't read linker script file 'none.lnk'.\n");
  EXPECT_EQ(linker_script(), template_a + include("b.obj") + default_regs);
}

TEST_F(Link, LinkscriptIsNotReadWhenNotLinking) {
  RunResult r = run("zcps1", words("-linkscript none.lnk -c a.c"));
  EXPECT_EQ(r.status, 0);
  // An attempt to read the missing file would have printed the message of the test above, so empty
  // output shows that none was made.
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace hcdrv_test
