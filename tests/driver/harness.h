// Test fixture that runs the real hcdrv program under a target name in a scratch directory,
// with fake tools that record their arguments, a tavi.ini and an environment set per case.
#pragma once

#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace hcdrv_test {

using Lines = std::vector<std::string>;

struct RunResult {
  int status = -1;
  std::string out;  // standard output
  std::string err;  // standard error (empty: the driver merges it into standard output)
};

std::string read_text(const std::string& path);
void write_text(const std::string& path, const std::string& text);
bool file_exists(const std::string& path);
std::string to_backslashes(std::string path);

// Splits on blanks: a compact way to write an expected argument vector.
Lines words(const std::string& text);

class DriverRun : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs `program` (a target name beside the built hcdrv) in the work directory.
  RunResult run(const std::string& program, const Lines& args);
  // Runs the built hcdrv with `argv0` as its program name.
  RunResult run_as(const std::string& argv0, const Lines& args);
  // The same in two halves: `start` returns at once with the process id (the process leads a
  // process group of its own, as a program started from a terminal does); `finish` waits.
  pid_t start(const std::string& program, const Lines& args);
  RunResult finish(pid_t pid);
  // Waits until `tool` has been started (the fake tool leaves a mark); false after a timeout.
  bool wait_for_tool(const std::string& tool) const;

  // The [zcps1] ... [zcpkt] sections, each pointing every tool directory at the fake tools,
  // followed in each section by `extra`.
  void write_config(const std::string& extra = "");
  void write_config_text(const std::string& file_name, const std::string& text);
  // Writes each named file, relative to the work directory, with `text`.
  void write_inputs(std::initializer_list<const char*> names, const std::string& text = "source\n");

  // Tool records, in call order.
  Lines calls() const;
  Lines args_of(size_t call) const;  // arguments after argv[0] of call `call` (0-based)
  std::string env_of(size_t call) const;
  std::string script_of(size_t call) const;
  Lines temp_files() const;  // names in the temporary directory

  std::string root;                                       // scratch directory
  std::string tools;                                      // fake tools
  std::string config;                                     // TAVI_PATH
  std::string temp;                                       // TMP
  std::string work;                                       // current directory of the run
  std::string log;                                        // fake tool records
  std::map<std::string, std::optional<std::string>> env;  // nullopt = unset

 private:
  pid_t start_as(const std::string& argv0, const Lines& args);
  // The record file `suffix` of call `call`; empty when there was no such call.
  std::string record_path(size_t call, const char* suffix) const;
};

}  // namespace hcdrv_test
