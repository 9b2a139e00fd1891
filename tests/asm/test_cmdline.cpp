// Start-up settings: every start-up fault with its exact message and status 3,
// the banner and usage text, what the switches, equates, file names and
// assembler options turn into, ORBARM and @ command files.
#include <cstdlib>
#include <gtest/gtest.h>

#include "assemble.h"
#include "core/core_state.h"
#include "core/text.h"
#include "input/char_tables.h"
#include "input/option_letters.h"
#include "output/listing.h"
#include "output/output_state.h"
#include "run/assembly_state.h"
#include "run/command_line.h"

namespace pkt {
namespace {

// Sets ORBARM for the life of the object; the tests start with it unset.
class Orbarm {
 public:
  // The last argument makes setenv replace a value that is already there.
  explicit Orbarm(const char* value) { ::setenv("ORBARM", value, 1); }
  // The variable is removed rather than set back, so an object nested inside another would also
  // end the outer one's setting.
  ~Orbarm() { ::unsetenv("ORBARM"); }
};

// out holds what the settings stage printed, which for a failed parse includes the fault message.
struct Parsed {
  bool ok;
  std::string out;
};

// Runs the settings stage alone on a fresh state, leaving the settings in state().
Parsed parse(std::vector<std::string> args) {
  reset_state();
  // The program name must be in place before the pointers are collected, because inserting an
  // element moves the strings they would point to.
  args.insert(args.begin(), "pktasm");
  std::vector<const char*> argv;
  for (auto& a : args) argv.push_back(a.c_str());
  std::string out;
  host::set_console_sink(&out);
  bool ok = parse_startup(static_cast<int>(argv.size()), argv.data());
  // The sink refers to the local string, so it has to be detached before this function returns.
  host::set_console_sink(nullptr);
  return {ok, out};
}

class Cmdline : public ::testing::Test {
 protected:
  // A value of ORBARM inherited from the surrounding environment would otherwise add switches or
  // file names to every case.
  void SetUp() override { ::unsetenv("ORBARM"); }
  test::TempDir dir;
};

const std::string Usage = std::string(BannerText) + UsageText + "\n";

// An argument made only of blanks counts as no argument. /q in ORBARM silences neither the banner
// nor the usage text.
TEST_F(Cmdline, NoArgumentsPrintsBannerAndUsageEvenWhenOrbarmIsQuiet) {
  Orbarm env("/q");
  for (auto args : {std::vector<std::string>{}, std::vector<std::string>{"   "}}) {
    auto r = test::run(args);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.output, Usage);
  }
  EXPECT_EQ(std::string(BannerText), "\nTAVI ARM version 2.06\n\n");
}

TEST_F(Cmdline, StartupFaultsPrintTheirMessageAloneAndEndWithStatus3) {
  // The directory does not exist, so creating the listing file in it has to fail.
  std::string lst = dir.file("missing") + "/x.lst";
  // Arguments are joined with blanks before they are read. In the last case, 126 characters, a
  // blank and "y" make 128, one more than is accepted.
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"/p", "/l", "a"}, "Only one of /p and /l may be specified"},
      {{"/l/ps", "a"}, "Only one of /p and /l may be specified"},
      {{"/ow", "a"}, "Expecting '+' or '-' after option"},
      {{"/o", "w+,q+", "a"}, "Unknown option"},
      {{"/oa+", "a"}, "Unknown option"},
      {{"/o"}, "Expecting options after /O"},
      {{"/ol"}, "Unexpected end of line"},
      {{"/ol", "a"}, "Expecting '+' or '-' after option"},
      {{"/y", "a"}, "Unknown option /Y"},
      {{"/1", "a"}, "Error in assembler options"},
      {{"/"}, "Error in assembler options"},
      {{"a,b,c,d,e"}, "Too many file names specified"},
      {{"a", "b"}, "Unexpected characters at end of command line"},
      {{"a", "/q"}, "Unexpected characters at end of command line"},
      {{"/q"}, "No source file specified"},
      {{",obj"}, "No source file specified"},
      {{"/l", "a,t3:"}, "Options /l and /p not available when downloading to target"},
      {{"/p", "a,T0:"}, "Options /l and /p not available when downloading to target"},
      {{"@" + dir.file("none.cmd")}, "Unable to open command file"},
      {{"a,,," + lst}, "Error opening list file"},
      {{std::string(128 - 2, 'x'), "y"}, "Command line too long"},
  };
  for (const auto& c : cases) {
    auto r = test::run(c.args);
    EXPECT_EQ(r.status, 3) << c.message;
    // The whole output is compared, so a banner or a second message would fail the case.
    EXPECT_EQ(r.output, std::string(c.message) + "\n") << c.args[0];
  }
}

// The long texts go through a command file because the command line itself ends at 127 characters.
// A name of 256 characters is refused and one of 255 is accepted, counting the extension.
TEST_F(Cmdline, FixedAreasRejectOverflowInsteadOfOverrunning) {
  auto via_file = [&](const std::string& text) {
    return test::run({"@" + dir.write("over.cmd", text)}).output;
  };
  EXPECT_EQ(via_file("a" + std::string(253, 'x') + ".s"), "File name too long\n");
  EXPECT_TRUE(parse({"@" + dir.write("fits.cmd", std::string(253, 'x') + ".s")}).ok);
  std::string equates = "/e ";
  while (equates.size() < 1100) equates += "abcdefgh=12345678;";
  EXPECT_EQ(via_file(equates + " a"), "Too many equates specified\n");
  std::string paths;
  while (paths.size() < 1500) paths += "/j path/to/includes ";
  EXPECT_EQ(via_file(paths + "a"), "Too many include paths specified\n");
  EXPECT_EQ(via_file(std::string(16385, ' ') + "a"), "Command file too long\n");
  // Leading blanks count towards the file's length even though they carry no setting: 16381
  // characters are accepted here, and 16386 are refused above.
  EXPECT_TRUE(parse({"@" + dir.write("big.cmd", std::string(16380, ' ') + "a")}).ok);
}

TEST_F(Cmdline, CommandTextUpTo127CharactersIsAccepted) {
  // "/q", the joining blank and 124 more characters make exactly 127.
  auto r = parse({"/q", std::string(127 - 3, 'x')});
  EXPECT_TRUE(r.ok) << r.out;
}

// Switches are recognized in either case and may follow one another without a blank. With only a
// source named, both the object and the symbol output are off.
TEST_F(Cmdline, SwitchesWithAndWithoutBlanksAreTheSame) {
  for (auto args : {std::vector<std::string>{"/l/q", "src"}, {"/l", "/q", "src"}, {"/L/Q", "src"}}) {
    ASSERT_TRUE(parse(args).ok);
    const Settings& s = core_state().settings;
    EXPECT_TRUE(s.linkable && s.quiet);
    EXPECT_EQ(s.source, "src.s");
    EXPECT_TRUE(s.no_object);
    EXPECT_TRUE(s.no_symbol);
  }
}

// Two switches take a second letter that changes their meaning: /p selects binary and /ps
// S-records, while /z selects line info and /zd debug info. The second parse starts from a fresh
// state, so the flags of the first do not carry over.
TEST_F(Cmdline, EverySwitchSetsItsFlag) {
  ASSERT_TRUE(parse({"/c/d/g/i/k/m/w/x/z/ps", "src"}).ok);
  const Settings& s = core_state().settings;
  EXPECT_TRUE(s.list_conditioned && s.global_to_object && s.status_display && s.long_prelude &&
              s.list_macros && s.equates_to_output && s.undefined_as_xref && s.line_info && s.binary &&
              s.srecords);
  EXPECT_FALSE(s.quiet || s.linkable || s.debug_info);
  ASSERT_TRUE(parse({"/zD/P", "src"}).ok);
  EXPECT_TRUE(core_state().settings.debug_info && core_state().settings.binary);
  EXPECT_FALSE(core_state().settings.line_info || core_state().settings.srecords);
}

// Equates are separated by semicolons, empty pieces are dropped, and blanks are put around the
// equals sign. Folding happens as each equate is read, so /oc+ protects only those after it, and
// without it even quoted text is folded.
TEST_F(Cmdline, EquatesAreSplitSpacedAndFoldedByTheCaseRuleInForce) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> equates;
  } cases[] = {
      {{"/ea=1;b=2", "src"}, {"a = 1", "b = 2"}},
      {{"/e", ";;A=1;;", "/e", "B='Str'", "src"}, {"a = 1", "b = 'str'"}},
      {{"/oc+", "/eA=1", "src"}, {"A = 1"}},
      {{"/eA=1", "/oc+", "src"}, {"a = 1"}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(parse(c.args).ok) << c.args[0];
    EXPECT_EQ(core_state().settings.equates, c.equates) << c.args[0];
  }
}

TEST_F(Cmdline, AssemblerOptionsFromSlashO) {
  ASSERT_TRUE(parse({"/ow-,e-,an+,WS-,x+,s+,v+,d+", "src"}).ok);
  const AsmOptions& o = core_state().opts;
  EXPECT_FALSE(o.w || o.e || o.ws || o.c);
  EXPECT_TRUE(o.an && o.x && o.s && o.v && o.d);
  struct Case {
    const char* opts;
    // l takes '_' besides the usual signs: + selects '.', - selects '@' and _ selects itself. When
    // it is given twice, the last one wins.
    char local;
  } locals[] = {{"/ol+", '.'}, {"/ol-", '@'}, {"/ol_", '_'}, {"/ol+,l-", '@'}};
  for (const auto& c : locals) {
    ASSERT_TRUE(parse({c.opts, "src"}).ok) << c.opts;
    EXPECT_EQ(core_state().opts.local_char, c.local) << c.opts;
  }
  ASSERT_TRUE(parse({"/oc+", "src"}).ok);
  EXPECT_TRUE(core_state().opts.c);
  EXPECT_EQ(core_state().opts.fold, FoldIdentity);
}

TEST_F(Cmdline, OptionParserStopsAfterTheLastOptionAndKeepsEarlierOnes) {
  reset_state();
  const char* stop = nullptr;
  const char text[] = "w-,x+ rest";
  EXPECT_EQ(parse_asm_options(text, &stop), nullptr);
  // The five characters of "w-,x+" are consumed, and stop is left on the blank that follows them.
  EXPECT_EQ(stop, text + 5);
  // A null result means success; otherwise the result is the message. Options are applied one at a
  // time and are not rolled back when a later one fails.
  EXPECT_STREQ(parse_asm_options("e-,q+", &stop), "Unknown option");
  EXPECT_FALSE(core_state().opts.e) << "options before the fault stay changed";
}

// A missing extension is added to the source and symbol names but not to the object name. A dot in
// a directory part does not count as an extension, with either kind of slash, and a name ending in
// a colon is left alone. t7: selects download target 7, while t8: is taken as an ordinary object
// name, so the target stays -1.
TEST_F(Cmdline, FileNamesDefaultExtensionsAndDownloadMode) {
  struct Case {
    std::vector<std::string> args;
    const char *source, *object, *symbol;
    int target;
  } cases[] = {
      {{"src.asm"}, "src.asm", "", "", -1},
      {{"dir.v2\\src"}, "dir.v2\\src.s", "", "", -1},
      {{"dir.v2/src"}, "dir.v2/src.s", "", "", -1},
      {{"a:"}, "a:", "", "", -1},
      {{"src,", " obj", ",", "sym"}, "src.s", "obj", "sym.sym", -1},
      {{"src,,sym.x"}, "src.s", "", "sym.x", -1},
      {{"src,t7:"}, "src.s", "t7:", "", 7},
      {{"src,t8:"}, "src.s", "t8:", "", -1},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(parse(c.args).ok) << c.source;
    const Settings& s = core_state().settings;
    EXPECT_EQ(s.source, c.source);
    EXPECT_EQ(s.object, c.object);
    EXPECT_EQ(s.symbol, c.symbol);
    // An empty expected name stands for an output that was not requested, so it also gives the
    // expected flag.
    EXPECT_EQ(s.no_object, !*c.object);
    EXPECT_EQ(s.no_symbol, !*c.symbol);
    EXPECT_EQ(s.download_target, c.target) << c.source;
  }
  EXPECT_EQ(add_default_extension("out", "vxe"), "out.vxe");
  EXPECT_EQ(add_default_extension("dir\\", "lst"), "dir\\");
  EXPECT_EQ(add_default_extension("", "sym"), "");
}

TEST_F(Cmdline, ListingFileIsCreatedAtStartup) {
  // The listing is the fourth name, so the object and symbol positions are left empty. It gets the
  // extension .lst when it has none.
  ASSERT_TRUE(parse({"src,,," + dir.file("out")}).ok);
  EXPECT_TRUE(dir.exists("out.lst"));
  EXPECT_TRUE(output_state().listing.on);
  // Parsing alone has opened the file, so the test has to close it itself.
  close_listing();
}

// Include paths and equates from ORBARM come first and the command line appends to them. File
// names are replaced position by position: "src" keeps envobj, and ",obj" keeps envsrc.
TEST_F(Cmdline, OrbarmGivesDefaultsTheCommandLineAddsTo) {
  Orbarm env("/j envinc /ea=1 /ow- envsrc,envobj");
  ASSERT_TRUE(parse({"/j", "inc", "/eb=2", "src"}).ok);
  const Settings& s = core_state().settings;
  EXPECT_EQ(s.include_paths, (std::vector<std::string>{"envinc", "inc"}));
  EXPECT_EQ(s.equates, (std::vector<std::string>{"a = 1", "b = 2"}));
  EXPECT_FALSE(core_state().opts.w);
  EXPECT_EQ(s.source, "src.s");
  EXPECT_EQ(s.object, "envobj");
  ASSERT_TRUE(parse({",obj"}).ok);
  EXPECT_EQ(core_state().settings.source, "envsrc.s");
  EXPECT_EQ(core_state().settings.object, "obj");
}

// Switches from both places are checked together, so /l in ORBARM conflicts with /p on the command
// line.
TEST_F(Cmdline, FaultsInOrbarmEndTheRunTheSameWay) {
  {
    Orbarm env("/l");
    auto r = test::run({"/p", "src"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.output, "Only one of /p and /l may be specified\n");
  }
  Orbarm env("/o");
  EXPECT_EQ(test::run({"src"}).output, "Expecting options after /O\n");
}

// Line ends act as blanks between items, and reading stops at the 0x1A byte, so the /l after it
// has no effect. A command file that holds nothing but a line end is treated like an empty command
// line.
TEST_F(Cmdline, CommandFileIsReadAsOneLineUpToCtrlZ) {
  std::string cmd = dir.write("a.cmd", "/q\r\n/ea=1\r\nsrc,obj\n\x1a/l junk\n");
  ASSERT_TRUE(parse({"@" + cmd}).ok);
  const Settings& s = core_state().settings;
  EXPECT_TRUE(s.quiet);
  EXPECT_FALSE(s.linkable);
  EXPECT_EQ(s.equates, (std::vector<std::string>{"a = 1"}));
  EXPECT_EQ(s.source, "src.s");
  EXPECT_EQ(s.object, "obj");
  EXPECT_EQ(test::run({"@" + dir.write("empty.cmd", "\r\n")}).output, Usage);
}

}  // namespace
}  // namespace pkt
