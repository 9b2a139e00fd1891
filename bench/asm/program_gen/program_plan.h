// The shape of a generated program, drawn before any statement is written:
// how many functions, how long each body is and how many data lines follow it,
// so that calls may go forward and a load can reach a table not yet written.
#pragma once
#include <vector>

#include "random.h"

namespace gen {

struct FunctionPlan {
  int body;         // statements between the prologue and the epilogue
  int table_lines;  // data lines after the function; the first holds words
  int table_words;  // words on that first line
  bool thumb;       // a Thumb routine (no table; only ARM functions are called)
};

struct ProgramPlan {
  int equates;
  std::vector<FunctionPlan> functions;
};

// A plan of exactly `statements` statements (at least one function).
ProgramPlan plan_program(Random& random, long statements);

}  // namespace gen
