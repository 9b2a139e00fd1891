// Ctrl-C and termination requests while a tool runs, against the real program: the driver
// waits for the tool, starts no other, deletes its temporary files and ends with status 1.
#include <csignal>

#include "harness.h"

namespace hcdrv_test {
namespace {

struct InterruptCase {
  const char* name;
  int signal;
  bool whole_group;  // as the terminal sends Ctrl-C: to the driver and the tool alike
  const char* extra_args;
  const char* temp_files_left;
};

class Interrupt : public DriverRun, public ::testing::WithParamInterface<InterruptCase> {
 protected:
  void SetUp() override {
    DriverRun::SetUp();
    write_inputs({"a.c"});
    env["FAKE_SLOW"] = "cc1ps1";
    env["FAKE_SLEEP"] = "1";
  }
};

TEST_P(Interrupt, WaitsForTheToolCleansUpAndFails) {
  const InterruptCase& c = GetParam();
  pid_t pid = start("zcps1", words(std::string(c.extra_args) + " -c a.c"));
  ASSERT_TRUE(wait_for_tool("cc1ps1"));
  ::kill(c.whole_group ? -pid : pid, c.signal);
  RunResult r = finish(pid);
  EXPECT_EQ(r.status, 1) << "the driver ends by itself, not by the signal";
  EXPECT_EQ(calls(), words("cppps1 cc1ps1")) << "no tool is started after the signal";
  EXPECT_EQ(temp_files(), words(c.temp_files_left));
  EXPECT_FALSE(file_exists(work + "/a.obj"));
}

INSTANTIATE_TEST_SUITE_P(Signals, Interrupt,
                         ::testing::Values(InterruptCase{"CtrlCFromTheTerminal", SIGINT, true, "", ""},
                                           InterruptCase{"SigintToTheDriverAlone", SIGINT, false, "", ""},
                                           InterruptCase{"SigtermToTheDriverAlone", SIGTERM, false, "", ""},
                                           InterruptCase{"SigtermWithSaveTemps", SIGTERM, false,
                                                         "-save-temps", "HX2 HX3"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hcdrv_test
