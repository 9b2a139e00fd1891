// The executable outputs of whole runs: the vxe file, the pure binary image and
// the S-records byte for byte, org and unit, the entry point, and output files
// that cannot be written.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "output/output_state.h"
#include "output_run.h"

namespace pkt {
namespace {

using namespace test;

TEST(OutputFormats, OrgAndFourBytesInEveryFormat) {
  const std::string four = " org $8000\n dcb 1,2,3,4\n";
  const std::string twenty = " org $8000\n" + dcb_of(counting(20));
  const struct {
    const char* what;
    std::string source;
    std::vector<std::string> switches;
    const char* file;
    Bytes expected;
  } cases[] = {
      {"vxe", four, {}, "out.vxe", cat({VxeStart, {0}, load(0x8000, {1, 2, 3, 4}), {0}})},
      {"binary", four, {"/p"}, "out.bin", {1, 2, 3, 4}},
      {"S-records",
       twenty,
       {"/ps"},
       "out.bin",
       [] {
         const std::string text =
             "S31500008000000102030405060708090A0B0C0D0E0FF2\r\n"
             "S309000080101011121320\r\n"
             "S705000080007A\r\n";
         return Bytes(text.begin(), text.end());
       }()},
  };
  for (const auto& c : cases) {
    TempDir dir;
    Output out = assemble_to(dir, c.source, c.switches, "out", c.file);
    EXPECT_EQ(out.run.status, 0) << c.what << out.run.output;
    EXPECT_EQ(out.bytes, c.expected) << c.what;
  }
}

TEST(OutputFormats, LaterOrgsMoveTheOutput) {
  const std::string source = " org $8000\n dcb 1,2\n org $8010\n dcb 3\n";
  TempDir dir;
  Output vxe = assemble_to(dir, source, {}, "out", "out.vxe");
  EXPECT_EQ(vxe.bytes, cat({VxeStart, {0}, load(0x8000, {1, 2}), load(0x8010, {3}), {0}}));
  Output bin = assemble_to(dir, source, {"/p"}, "out", "out.bin");
  Bytes image(0x11, 0);
  image[0] = 1, image[1] = 2, image[0x10] = 3;
  EXPECT_EQ(bin.bytes, image);
}

// A binary image starts at the base org: anything below it cannot be placed.
TEST(OutputFormats, BinaryBelowTheBaseOrgIsFatalAndLeavesNoFile) {
  const char* sources[] = {
      " org $8000\n dcb 1\n org $7000\n dcb 2\n",
      " dcb 9\n org $8000\n dcb 1\n",  // code before the first org lies at 0
  };
  for (const char* source : sources) {
    TempDir dir;
    Output out = assemble_to(dir, source, {"/p"}, "out", "out.bin");
    EXPECT_EQ(out.run.status, 3) << source;
    EXPECT_NE(out.run.output.find(") : Error : Attempt to seek before start of file"), std::string::npos)
        << source << out.run.output;
    EXPECT_EQ(out.run.output.find("Assembly completed"), std::string::npos) << source;
    EXPECT_FALSE(out.exists) << source;
  }
}

TEST(OutputFormats, EndStartBecomesTheEntryPointRegister) {
  TempDir dir;
  Output out = assemble_to(dir, " org $8000\n dcb 1\nstart dcb 2\n end start\n", {}, "out", "out.vxe");
  EXPECT_EQ(out.run.status, 0) << out.run.output;
  const Bytes entry = cat({{0x03, 60, 0}, le32(0x8001)});
  EXPECT_EQ(out.bytes, cat({VxeStart, {0}, entry, load(0x8000, {1, 2}), {0}}));
}

// In download mode the object name selects a target: the file is written
// under that name, and the entry point stays in the register block.
TEST(OutputFormats, DownloadModeKeepsTheEntryPointInTheRegisterBlock) {
  TempDir dir;
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  RunResult r = assemble(dir, " org $100\nstart dcb 7\n end start\n", {}, ",T3:");
  std::filesystem::current_path(cwd);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(output_state().registers[EntryPointSlot], 0x100u);
  EXPECT_EQ(file_bytes(dir.file("T3:")), cat({VxeStart, {0}, load(0x100, {7}), {0}}));
}

TEST(OutputFormats, UnitGoesIntoTheUnitRecord) {
  TempDir dir;
  Output out = assemble_to(dir, " unit 3\n org 0\n dcb 5\n", {}, "out", "out.vxe");
  EXPECT_EQ(out.bytes, cat({{'V', 'X', 'E', 1, 0x08, 3}, load(0, {5}), {0}}));
}

TEST(OutputFormats, OrgAndUnitMessages) {
  const struct {
    const char* what;
    const char* source;
    std::vector<std::string> switches;
    Lines errors;
  } cases[] = {
      {"unit out of range", " unit 256\n unit -1\n", {}, {"1: Illegal value (256)", "2: Illegal value (-1)"}},
      {"unit twice", " unit 1\n unit 1\n", {}, {"2: Unit can only be specified once"}},
      {"unit linkable", " unit 1\n", {"/l"}, {"1: Unit cannot be used when producing linkable output"}},
      {"org linkable", " org 0\n", {"/l"}, {"1: Org cannot be used when producing linkable output"}},
      {"org unknown", " org later\nlater\n", {}, {"1: Expression must evaluate"}},
      {"org with more", " org 1,2\n", {}, {"1: Unexpected characters at end of line"}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    SourceRun r = assemble_source_in(dir, c.source, c.switches);
    EXPECT_EQ(r.errors, c.errors) << c.what;
  }
}

// 'org ?' leaves the location where it is and counts as the first org, but
// only when no output file is written.
TEST(OutputFormats, OrgAnywhereOnlyWithoutAnOutputFile) {
  TempDir dir;
  const std::string source = " org ?\n dcb 1\n";
  EXPECT_EQ(assemble(dir, source).status, 0);
  Output out = assemble_to(dir, source, {}, "out", "out.vxe");
  EXPECT_NE(out.run.output.find("(1) : Error : Org ? can only be used when downloading output"),
            std::string::npos)
      << out.run.output;
  EXPECT_FALSE(out.exists);
}

// The output file is a link to a device that takes no data: the write fails,
// the run ends with status 3, and the name is removed.
TEST(OutputFormats, AFailedWriteIsFatal) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TempDir dir;
  std::filesystem::create_symlink("/dev/full", dir.file("out.vxe"));
  Output out = assemble_to(dir, " dcb 1,2,3\n", {}, "out", "out.vxe");
  EXPECT_EQ(out.run.status, 3);
  EXPECT_NE(out.run.output.find(") : Error : Error writing object file"), std::string::npos)
      << out.run.output;
  EXPECT_FALSE(std::filesystem::is_symlink(dir.file("out.vxe")));
}

// Runs the assembly in a process whose files may not grow beyond limit bytes,
// and ends that process with the run's status; what was printed goes to the
// error stream.
[[noreturn]] void assemble_with_size_limit(const TempDir& dir, const std::string& source, rlim_t limit) {
  const rlimit fsize{limit, limit};
  setrlimit(RLIMIT_FSIZE, &fsize);
  std::signal(SIGXFSZ, SIG_IGN);
  Output out = assemble_to(dir, source, {"/p"}, "out", "out.bin");
  std::fputs(out.run.output.c_str(), stderr);
  _exit(out.run.status);
}

// A file-size limit lets the first writes through and refuses a later one:
// nothing of the file is left.
TEST(OutputFormats, AWriteRefusedHalfWayLeavesNoFile) {
  TempDir dir;
  EXPECT_EXIT(assemble_with_size_limit(dir, " org 0\n dcbb 20000,1\n dcbb 20000,2\n", 8192),
              ::testing::ExitedWithCode(3), "Error writing object file");
  EXPECT_FALSE(dir.exists("out.bin"));
}

}  // namespace
}  // namespace pkt
