// Inputs the fuzz targets found faults with, cut down to what shows each fault.
// Run them in the sanitizer build too: there a relapse is a report, not just a
// wrong result.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "assemble.h"
#include "symbols/symbol_table.h"

namespace pkt {
namespace {

using test::TempDir;

// A local-label character above 127 (set with /o l<char>) made names that begin
// with it local for the hash but not for the table, which then used a bucket
// past the name buckets as a name's tail.
TEST(FuzzRegressions, LocalLabelCharacterAbove127) {
  TempDir dir;
  const std::string source = dir.write("src.s", " dcd b\n");
  // 0xE9, as a local-label character: no token of the LineBuffer.
  const std::string local = "\xe9";
  const test::RunResult r =
      test::run({"/q", "/ol" + local, "/e" + local + "a=1;b=" + local + "a+1", test::system_name(source)});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "");
  const Symbol* b = lookup(std::string_view("b"));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->value, 2u);
}

}  // namespace
}  // namespace pkt
