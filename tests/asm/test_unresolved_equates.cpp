// Deferred equates that never settle: after the last sweep every name they
// still wait for is reported once, and the run ends with errors before the
// second pass. Imports, and undefined names that /x makes imports, wait for
// the linker and are no error.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "source_run.h"

namespace pkt::test {
namespace {

struct UnresolvedCase {
  const char* what;
  const char* source;
  std::vector<std::string> switches;
  Lines messages;  // the errors, without their line numbers
};

inline void PrintTo(const UnresolvedCase& c, std::ostream* os) { *os << c.what; }

Lines messages_of(const SourceRun& r) {
  Lines out;
  for (const std::string& e : r.errors) out.push_back(e.substr(e.find(": ") + 2));
  return out;
}

class UnresolvedEquates : public ::testing::TestWithParam<UnresolvedCase> {};

TEST_P(UnresolvedEquates, NameWhatTheyWaitFor) {
  const UnresolvedCase& c = GetParam();
  TempDir dir;
  SourceRun r = assemble_source_in(dir, c.source, c.switches);
  EXPECT_EQ(messages_of(r), c.messages) << r.output;
  EXPECT_EQ(r.status, c.messages.empty() ? 0 : 3);
  if (c.messages.empty()) return;
  EXPECT_NE(r.output.find("Errors during pass 1 - pass 2 aborted"), std::string::npos) << r.output;
  EXPECT_FALSE(dir.exists("src.vxe") || dir.exists("src.obj"));
}

const UnresolvedCase Cases[] = {
    {"reference to itself", "a equ a+1\n", {}, {"Symbol 'a' not defined"}},
    {"name never defined", "a equ b+1\n", {}, {"Symbol 'b' not defined"}},
    {"each name once", "a equ b+1\nc equ b*2\nd equ c+b\n", {}, {"Symbol 'b' not defined"}},
    {"names in the order an evaluation meets them",
     "a equ ghost1+ghost2\n",
     {},
     {"Symbol 'ghost2' not defined", "Symbol 'ghost1' not defined"}},
    {"settled equates say nothing", "a equ b+1\nb equ 2\n", {}, {}},
    {"an import waits for the linker", " xref ext\na equ ext+1\n", {"/l"}, {}},
    {"under /x an undefined name becomes an import", "a equ later+1\n", {"/l", "/x"}, {}},
    {"under /x a reference to itself is still an error",
     "a equ a+1\n",
     {"/l", "/x"},
     {"Symbol 'a' not defined"}},
    {"linkable output without /x", "a equ b+1\n", {"/l"}, {"Symbol 'b' not defined"}},
};

INSTANTIATE_TEST_SUITE_P(AfterTheSourcePass, UnresolvedEquates, ::testing::ValuesIn(Cases));

// Two equates that wait for each other: the loop is reported, once.
TEST(DeferredEquates, LoopIsReportedOnce) {
  SourceRun r = assemble_source("b equ c\nc equ b\nx equ b+1\n");
  ASSERT_EQ(r.errors.size(), 1u) << r.output;
  EXPECT_TRUE(messages_of(r) == Lines{"Symbol 'b' not defined"} ||
              messages_of(r) == Lines{"Symbol 'c' not defined"})
      << r.output;
  EXPECT_EQ(r.status, 3);
}

// An equate is evaluated once however many others refer to it, so an error in
// its evaluation is reported once. (Each equate here refers to the next ones
// before they are defined: one defined already would be copied in as its
// expression, and each copy is an evaluation of its own.)
TEST(DeferredEquates, ErrorInASharedEquateIsReportedOnce) {
  SourceRun r = assemble_source("e equ c+d\nc equ a+1\nd equ a+2\na equ b/zero\nzero equ 0\nb equ 4\n");
  EXPECT_EQ(messages_of(r), Lines{"Division by zero"}) << r.output;
  const Symbol* e = symbol_named("e");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->value, 3);
}

}  // namespace
}  // namespace pkt::test
