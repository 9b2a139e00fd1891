// Drawing the plan: function after function until the statements are used up;
// the last function takes what is left.
#include "program_plan.h"

#include <algorithm>

namespace gen {
namespace {

constexpr int EquateCount = 16;
constexpr int FramingStatements = 2;  // prologue and epilogue
constexpr int MinBody = 8;
constexpr int MaxBody = 60;
constexpr int MaxTableLines = 4;
constexpr int MaxTableWords = 8;
constexpr int ThumbPercent = 12;

}  // namespace

ProgramPlan plan_program(Random& random, long statements) {
  ProgramPlan plan;
  plan.equates = static_cast<int>(std::min<long>(EquateCount, statements / 2));
  long left = statements - plan.equates;
  while (left > 0) {
    FunctionPlan f;
    f.body = random.between(MinBody, MaxBody);
    f.table_lines = random.between(0, MaxTableLines);
    f.table_words = random.between(1, MaxTableWords);
    f.thumb = random.chance(ThumbPercent);
    if (f.thumb) f.table_lines = 0;
    long cost = FramingStatements + f.body + f.table_lines;
    if (cost > left) {  // the last function: shrink the table, then the body
      f.table_lines =
          static_cast<int>(std::max<long>(0, std::min<long>(f.table_lines, left - FramingStatements - 1)));
      f.body = static_cast<int>(std::max<long>(0, left - FramingStatements - f.table_lines));
    }
    left -= FramingStatements + f.body + f.table_lines;
    plan.functions.push_back(f);
  }
  return plan;
}

}  // namespace gen
