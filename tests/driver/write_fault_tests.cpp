// Faults while the driver writes its own files, against the real program: a linker script
// that the disk refuses half-way (a file-size limit on the driver's process, as a full disk
// would). The driver says why, ends with status 1, starts no linker and leaves no temporary
// file behind.
#include <string>
#include <sys/resource.h>

#include "harness.h"

namespace hcdrv_test {
namespace {

class WriteFaults : public DriverRun {
 protected:
  void SetUp() override {
    DriverRun::SetUp();
    write_config();
    write_inputs({"b.obj"});
  }
  // Starts the program with the file-size limit set for its process alone.
  RunResult run_with_size_limit(const std::string& program, const Lines& args, rlim_t limit) {
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const rlimit lowered{limit, saved.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &lowered);
    const pid_t pid = start(program, args);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    return finish(pid);
  }
};

constexpr rlim_t SizeLimit = 16384;

// The linker script outgrows the limit through a large -linkscript template: the write
// fails (the driver is not ended by SIGXFSZ), the script is deleted with the other
// temporary files, and the linker is not started.
TEST_F(WriteFaults, ALinkerScriptTheDiskRefusesIsReportedAndDeleted) {
  write_text(work + "/big.lnk", std::string(4 * SizeLimit, '\n'));
  RunResult r = run_with_size_limit("zcps1", words("-linkscript big.lnk b.obj"), SizeLimit);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_EQ(r.out.rfind("Error writing linker script file '", 0), 0u) << r.out;
  EXPECT_EQ(calls(), Lines{});
  EXPECT_EQ(temp_files(), Lines{});
}

}  // namespace
}  // namespace hcdrv_test
