// incbin: the file is found like an include file, only its size is read now,
// and an included-binary record tells the second pass what to copy.
#include <filesystem>
#include <gtest/gtest.h>

#include "test_data_run.h"

namespace pkt::test {
namespace {

// Includes a ten-byte file in small sources and checks what the first pass leaves: the location
// moved by the included length and a record with file name, start and length, but none of the
// file's bytes in the code store. The fixture writes the file anew for each test, and `run` puts
// its directory on the include path so that the bare name is found. A separate test writes a
// binary image to see the bytes copied.
class DataIncbin : public ::testing::Test {
 protected:
  // The digits double as offsets: the byte at offset 2 is '2', so a wrong start shows directly in
  // the image.
  void SetUp() override { bin = dir.write("ten.bin", "0123456789"); }
  // Assembles source with the temporary directory as the include path.
  DataRun run(const std::string& source) {
    return assemble_data_in(dir, source, {"/j", system_name(dir.file(""))});
  }

  TempDir dir;
  std::string bin;
};

// Without a length the rest of the file is taken, and a length past the end is cut: `2,50` gives
// 10 - 2 = 8.
TEST_F(DataIncbin, RecordsTheFileStartAndLength) {
  struct Case {
    const char* operands;
    std::uint32_t start;
    std::uint32_t length;
  } cases[] = {
      {"ten.bin", 0, 10},     {"\"ten.bin\",3", 3, 7}, {"ten.bin,2,5", 2, 5},
      {"ten.bin,2,50", 2, 8}, {"ten.bin,9", 9, 1},     {"'ten.bin',0,10", 0, 10},
  };
  for (const Case& c : cases) {
    DataRun r = run(std::string(" dcb 1\nx incbin ") + c.operands + "\n dcb 2\nafter\n");
    EXPECT_EQ(r.errors, Lines{}) << c.operands;
    EXPECT_EQ(r.warnings, Lines{}) << c.operands;
    EXPECT_EQ(r.bytes, (Bytes{1, 2})) << c.operands;
    EXPECT_EQ(symbol_named("x")->value, 1) << c.operands;
    // One byte before the file and one after it, plus the included length.
    EXPECT_EQ(symbol_named("after")->value, static_cast<std::intptr_t>(2 + c.length)) << c.operands;
    std::vector<Record> records = stream_records();
    ASSERT_EQ(records.size(), 1u) << c.operands;
    EXPECT_EQ(records[0].code, RecIncludedBinary);
    // The record's position is just behind the first dcb byte, where the file's contents belong.
    EXPECT_EQ(code_offset(records, records[0].position), 1u);
    EXPECT_STREQ(records[0].file_name, system_name(dir.file("ten.bin")).c_str()) << "the name as found";
    EXPECT_EQ(records[0].value, c.start) << c.operands;
    EXPECT_EQ(records[0].value2, c.length) << c.operands;
  }
}

TEST_F(DataIncbin, TheBytesAreCopiedWhenTheOutputIsWritten) {
  DataRun r;
  Bytes image = binary_image(dir, " dcb 1\n incbin ten.bin,2,5\n dcb 2\n incbin ten.bin,8\n", &r,
                             {"/j", system_name(dir.file(""))});
  EXPECT_EQ(r.errors, Lines{});
  EXPECT_EQ(image, (Bytes{1, '2', '3', '4', '5', '6', 2, '8', '9'}));
}

// A start at or beyond the end is a warning and the run still succeeds.
TEST_F(DataIncbin, NothingLeftToIncludeIsAWarning) {
  for (const char* operands : {"ten.bin,10", "ten.bin,11"}) {
    DataRun r = run(std::string("\n incbin ") + operands + "\nafter\n");
    EXPECT_EQ(r.errors, Lines{}) << operands;
    EXPECT_EQ(r.warnings, Lines{"2: Zero length incbin"}) << operands;
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(symbol_named("after")->value, 0) << operands;
    EXPECT_TRUE(stream_records().empty()) << operands;
  }
  dir.write("empty.bin", "");
  EXPECT_EQ(run(" incbin empty.bin\n").warnings, Lines{"1: Zero length incbin"});
}

// An explicit length of zero is accepted silently, unlike a start that leaves nothing to read.
TEST_F(DataIncbin, AZeroLengthPlacesNothing) {
  DataRun r = run(" incbin ten.bin,0,0\nafter\n");
  EXPECT_EQ(r.errors, Lines{});
  EXPECT_EQ(r.warnings, Lines{});
  EXPECT_EQ(symbol_named("after")->value, 0);
  EXPECT_TRUE(stream_records().empty());
}

TEST_F(DataIncbin, ErrorsAreReported) {
  // A directory of the requested name must fail like a missing file.
  std::filesystem::create_directory(dir.path() / "sub");
  struct Case {
    const char* operands;
    std::string error;
  } cases[] = {
      {"missing.bin", "Could not open file 'missing.bin'"},
      {"sub", "Could not open file 'sub'"},
      {"ten.bin,-1", "Illegal start position/length in incbin"},
      {"ten.bin,0,-1", "Illegal start position/length in incbin"},
      {"ten.bin,later", "Expression must evaluate"},
      {"\"ten.bin\" x", "Unexpected characters at end of line"},
      {"ten.bin,1,2,3", "Unexpected characters at end of line"},
  };
  for (const Case& c : cases) {
    DataRun r = run(std::string(" incbin ") + c.operands + "\n");
    EXPECT_EQ(r.errors, Lines{"1: " + c.error}) << c.operands;
  }
}

// More than the 32-bit location counter can hold is refused, not wrapped.
TEST_F(DataIncbin, AFileBeyond32BitsIsRefused) {
  // The size is 2^32 + 16. Cut to 32 bits it would pass for a 16-byte file, which is the wrap this
  // test would expose.
  std::filesystem::resize_file(dir.write("huge.bin", ""), 0x100000010ull);
  EXPECT_EQ(run(" incbin huge.bin\n").errors, Lines{"1: Illegal start position/length in incbin"});
  // Only the part taken has to fit, so 16 bytes from the same file are accepted.
  DataRun r = run(" incbin huge.bin,$20,$10\nafter\n");
  EXPECT_EQ(r.errors, Lines{});
  EXPECT_EQ(symbol_named("after")->value, 0x10);
}

}  // namespace
}  // namespace pkt::test
