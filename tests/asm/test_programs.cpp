// Whole programs: each source in programs/ is assembled into a pure binary
// image, wrapped into an ELF file with GNU binutils and run under qemu-arm as a
// Linux program; what it prints and its exit status must match its .out file
// and the table below.
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "assemble.h"
#include "child_process.h"

namespace pkt {
namespace {

namespace fs = std::filesystem;

// Every program starts with 'org $10000'; the image is linked there and entered at its first byte.
constexpr const char* LoadAddress = "0x10000";
constexpr auto ToolLimit = std::chrono::seconds(60);
constexpr auto ProgramLimit = std::chrono::seconds(20);
constexpr const char* Emulator = "qemu-arm";
constexpr const char* EmulatedCpu = "arm926";  // runs everything the ARM7TDMI runs

struct Program {
  const char* name;
  int exit_status;
};

void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

const Program Programs[] = {
    {"decimal", 0},    {"sort", 0},       {"checksum", 65}, {"branches", 0},
    {"addressing", 0}, {"arithmetic", 0}, {"blocks", 0},    {"thumb", 0},
};

fs::path programs_dir() { return fs::path(PKT_TEST_DATA).parent_path() / "programs"; }

// One loadable segment that may be read, written and run: programs keep their
// tables next to their code and change them in place.
std::string linker_script() {
  return std::string("ENTRY(image_start)\n") + "PHDRS { image PT_LOAD FLAGS(7); }\n" +
         "SECTIONS {\n  . = " + LoadAddress + ";\n  image_start = .;\n" +
         "  .image : { *(.data) } :image\n}\n";
}

class ProgramTest : public ::testing::TestWithParam<Program> {
 protected:
  // Assembles the program with /p; the command goes through a command file, as
  // the full paths may be longer than a command line holds.
  test::RunResult assemble(const std::string& name) {
    std::string source = (programs_dir() / (name + ".s")).string();
    std::string command = "/q /p /j " + test::system_name(programs_dir().string()) + " " +
                          test::system_name(source) + "," + test::system_name(image(name));
    std::string command_file = dir.write("command", command);
    return test::run({"@" + test::system_name(command_file)});
  }

  // Runs one of the binutils; reports a failure and returns false unless it succeeded.
  bool tool(const std::vector<std::string>& argv) {
    test::ChildResult r = test::run_child(argv, dir.path(), ToolLimit);
    if (!r.failure.empty() || r.status != 0) {
      ADD_FAILURE() << argv[0] << " failed (" << r.failure << ", status " << r.status << "): " << r.err
                    << "\nscripts/setup installs binutils-arm-none-eabi and qemu-user";
      return false;
    }
    return true;
  }

  // Wraps the binary image into an ELF executable loaded at LoadAddress.
  bool wrap(const std::string& name) {
    std::string object = dir.file(name + ".o");
    std::string script = dir.write("image.ld", linker_script());
    return tool({"arm-none-eabi-objcopy", "-I", "binary", "-O", "elf32-littlearm", "-B", "arm", image(name),
                 object}) &&
           tool({"arm-none-eabi-ld", "-T", script, object, "-o", executable(name)});
  }

  std::string image(const std::string& name) const { return dir.file(name + ".bin"); }
  std::string executable(const std::string& name) const { return dir.file(name + ".elf"); }

  test::TempDir dir;
};

TEST_P(ProgramTest, PrintsItsOutputAndExits) {
  const Program& program = GetParam();
  test::RunResult assembled = assemble(program.name);
  ASSERT_EQ(assembled.status, 0) << assembled.output;
  ASSERT_TRUE(wrap(program.name));
  test::ChildResult run =
      test::run_child({Emulator, "-cpu", EmulatedCpu, executable(program.name)}, dir.path(), ProgramLimit);
  ASSERT_EQ(run.failure, "") << run.err << "\nscripts/setup installs qemu-user";
  EXPECT_EQ(run.out, test::read_file(programs_dir() / (std::string(program.name) + ".out")));
  EXPECT_EQ(run.status, program.exit_status) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramTest, ::testing::ValuesIn(Programs),
                         [](const ::testing::TestParamInfo<Program>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace pkt
