// Files the driver reads whole (the configuration, command files, -linkscript templates)
// that never end or are too large: a message naming the file, status 1, no temporary files
// left behind. Run against the real program.
#include <filesystem>

#include "harness.h"
#include "size_limits.h"

namespace hcdrv_test {
namespace {

class Limits : public DriverRun {
 protected:
  void SetUp() override {
    DriverRun::SetUp();
    write_inputs({"a.c"});
  }
};

TEST_F(Limits, EndlessConfigurationFile) {
  // create_symlink fails if the name exists, so the fixture's file has to go first.
  std::filesystem::remove(config + "/tavi.ini");
  std::filesystem::create_symlink("/dev/zero", config + "/tavi.ini");
  RunResult r = run("zcps1", words("-c a.c"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Error - config file '" + to_backslashes(config) +
                       "\\tavi.ini' is too large (over 1048576 bytes) - stopping.\n");
  EXPECT_EQ(calls(), Lines{});
}

TEST_F(Limits, TooLargeTaviIniDoesNotFallBackToOrbaIni) {
  // One byte over the limit. A usable orba.ini stands ready below, so a fallback to it would show
  // as a missing message.
  write_config_text("tavi.ini", std::string(hcdrv::max_config_file_size + 1, '\n'));
  write_config_text("orba.ini", "[zcps1]\n");
  env["ORBA_PATH"] = config;
  RunResult r = run("zcps1", words("-c a.c"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("is too large"), std::string::npos) << r.out;
}

TEST_F(Limits, EndlessCommandFile) {
  RunResult r = run("zcps1", words("-c a.c @/dev/zero"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Error - command file /dev/zero is too large (over 1048576 bytes)\n");
  EXPECT_EQ(calls(), Lines{});
}

TEST_F(Limits, CommandFileOfTheLargestSizeIsRead) {
  // Blanks pad the option to exactly the limit, which is still accepted; the one more blank added
  // below is refused.
  std::string text = "-DBIG";
  text.resize(hcdrv::max_command_file_size, ' ');
  write_text(work + "/big", text);
  RunResult r = run("zcps1", words("-E a.c @big"));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(args_of(0)[2], "-DBIG");

  write_text(work + "/big", text + " ");
  r = run("zcps1", words("-E a.c @big"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Error - command file big is too large (over 1048576 bytes)\n");
}

TEST_F(Limits, EndlessLinkerScriptTemplate) {
  RunResult r = run("zcps1", words("-linkscript /dev/zero a.c"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Error - linker script file '/dev/zero' is too large (over 4194304 bytes).\n");
  // The template is read only after the compile steps, so temporary files already exist by then
  // and must be deleted on this path too.
  EXPECT_EQ(calls(), words("cppps1 cc1ps1 asps1")) << "the linker is not started";
  EXPECT_EQ(temp_files(), Lines{});
}

}  // namespace
}  // namespace hcdrv_test
