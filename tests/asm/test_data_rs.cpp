// The __rs counter: rb, rw and rd name the offset with their label and advance
// it; rsset and rsreset set it.
#include <gtest/gtest.h>

#include "test_data_run.h"

namespace pkt::test {
namespace {

TEST(DataRs, LaysOutARecord) {
  DataRun r = assemble_data(
      " rsreset\na rb 1\nb rw 1\nc rd 1\n inform 0,\"%d %d %d %d\",a,b,c,__rs\n"
      " rsset 3\n rw -2\nd rb 0\n inform 0,\"%d %d\",d,__rs\n"
      " rsreset 7\ne rd 2\n inform 0,\"%d %d\",e,__rs()\n");
  EXPECT_EQ(r.errors, Lines{});
  EXPECT_EQ(r.printed, (Lines{"0 2 4 8", "0 0", "8 16"}));
  EXPECT_TRUE(r.bytes.empty());
}

TEST(DataRs, TheLabelIsAConstant) {
  DataRun r = assemble_data(" dcb 1,2,3\n rsset 40\nfield rw 1\n");
  const Symbol* field = symbol_named("field");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->value, 40);
  EXPECT_TRUE(field->flags & SymAbsolute);
  EXPECT_FALSE(field->flags & SymRelocatable);
}

const SourceCase RsErrors[] = {
    {"existing label", "x rb 1\nx rb 1\n inform 0,\"%d\",__rs\n", {"1"}, {"2: Label 'x' multiply defined"}},
    {"count unknown", "x rb later\n inform 0,\"%d\",__rs\n", {"0"}, {"1: Expression must evaluate"}},
    {"trailing text", " rd 1,2\n", {}, {"1: Unexpected characters at end of line"}},
    {"no count", "x rb\n", {}, {"1: Unexpected end of line"}},
    {"rsset unknown", " rsset later\n", {}, {"1: Expression must evaluate"}},
    {"rsset no operand", " rsset\n", {}, {"1: Unexpected end of line"}},
    {"rsreset trailing text", " rsreset 1)\n", {}, {"1: Unexpected characters at end of line"}},
};

TEST(DataRs, ErrorsAreReported) {
  for (const SourceCase& c : RsErrors) {
    SourceRun r = assemble_source(c.source);
    EXPECT_EQ(r.printed, c.printed) << c.what;
    EXPECT_EQ(r.errors, c.errors) << c.what;
  }
}

// A label on rb, rw or rd names an equate: it does not start a new scope of
// local labels (unless option d asks for it); a label on other data does.
TEST(DataRs, ALabelKeepsTheLocalScope) {
  struct Case {
    const char* line;
    const char* options;
    const char* printed;
  } cases[] = {
      {"f rb 1\n", "", "-1"}, {"f rw 1\n", "", "-1"},         {"f rd 1\n", "", "-1"},
      {"f dcb 1\n", "", "0"}, {"f rb 1\n", " opt d+\n", "0"},
  };
  for (const Case& c : cases) {
    SourceRun r =
        assemble_source(std::string(c.options) + "start\n@l equ 1\n" + c.line + " inform 0,\"%d\",def(@l)\n");
    EXPECT_EQ(r.errors, Lines{}) << c.line;
    EXPECT_EQ(r.printed, Lines{c.printed}) << c.line << c.options;
  }
}

}  // namespace
}  // namespace pkt::test
