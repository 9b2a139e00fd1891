// The assembler's main routine: start-up, the source pass statement by statement,
// the post-pass steps, the summary and the finish that closes (and after errors
// deletes) the output files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pkt {

inline constexpr int ErrorLimit = 64;

// The whole run from the program's arguments; returns the exit status.
int assembler_main(int argc, char** argv);
// The same from a list of arguments (program name excluded); used by tests.
int run_assembler(const std::vector<std::string>& args);

// The summary printed at the end of a run, from its leading line feed to its
// final one: "2 error(s) from 1204 lines in 3.07 seconds".
std::string summary_text(std::int32_t errors, std::uint32_t lines, std::uint32_t hundredths);

}  // namespace pkt
