// The emission seam: bytes across code blocks, position records, patches with
// their expressions, and the record stream read back in order.
#include <gtest/gtest.h>
#include <vector>

#include "core/core_state.h"
#include "emit/emission.h"
#include "emit/record_reader.h"
#include "run/assembly_state.h"
#include "sections/sections.h"
#include "symbols/expr.h"

namespace pkt {
namespace {

// Each test writes through the emission calls and then reads the record stream back, comparing it
// with what was put in.
class Emission : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_state();
    start_emission();
    core_state().pos.file = 0;
    core_state().pos.line = 1;
  }
  // Every record up to the end.
  static std::vector<Record> records() {
    // The end record is written here and is part of the result, so expected sizes include it. Call
    // this once per stream, after all output has been made.
    record_end();
    std::vector<Record> all;
    RecordReader reader;
    Record r;
    std::uint8_t unknown = 0;
    while (reader.next(r, &unknown)) all.push_back(r);
    EXPECT_EQ(unknown, 0);
    return all;
  }
};

// Steps from 1 to 79 fit in the code itself, as 0x7F plus the step: 5 gives 0x84 and 79 gives
// 0xCE. From 80 up to 65535 a 16-bit advance is used. A larger step, or one going backwards, sets
// the line outright.
TEST_F(Emission, LineStepsPickTheShortestRecord) {
  struct Case {
    std::int32_t step;
    std::uint8_t code;
  } cases[] = {{1, 0x80},
               {5, 0x84},
               {79, 0xCE},
               {80, RecLineAdvance16},
               {100, RecLineAdvance16},
               {65535, RecLineAdvance16},
               {65536, RecLineSet},
               {-3, RecLineSet}};
  for (const Case& c : cases) {
    SetUp();
    core_state().pos.line += c.step;
    record_line_mark();
    std::vector<Record> all = records();
    // The three records are the step, the line mark and the end.
    ASSERT_EQ(all.size(), 3u) << c.step;
    EXPECT_EQ(all[0].code, c.code) << c.step;
    EXPECT_EQ(all[0].line, 1 + c.step) << c.step;
    EXPECT_EQ(all[1].code, RecLineMark);
    EXPECT_EQ(all[1].line, 1 + c.step);
  }
}

TEST_F(Emission, AFileChangeCarriesFileAndLine) {
  core_state().pos.file = 2;
  core_state().pos.line = 40;
  record_line_mark();
  std::vector<Record> all = records();
  EXPECT_EQ(all[0].code, RecFileChange);
  EXPECT_EQ(all[1].file, 2);
  EXPECT_EQ(all[1].line, 40);
}

// Small statements give 60000 bytes and one large call adds 100000, so the code has to spread over
// several blocks. The byte values change from one to the next, so a lost or repeated byte shows up
// in the comparison.
TEST_F(Emission, CodeCrossesBlocksWithoutLosingAByte) {
  std::vector<std::uint8_t> expected;
  for (int statement = 0; statement < 3000; ++statement) {
    begin_statement_output();
    for (int i = 0; i < 20; ++i) {
      auto b = static_cast<std::uint8_t>(statement * 7 + i);
      emit_byte(b);
      expected.push_back(b);
    }
  }
  // One statement far larger than a block.
  std::vector<std::uint8_t> big(100000);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 13);
  emit_bytes(big.data(), big.size());
  expected.insert(expected.end(), big.begin(), big.end());
  EXPECT_EQ(sections_state().loc.pc, expected.size());

  std::vector<std::uint8_t> got;
  const std::uint8_t* from = emit_state().code.first->data;
  int switches = 0;
  // Rebuilds the code from the records alone. A switch record gives the end of the used bytes in
  // the old block and the start of the next one; the end record closes the last piece.
  for (const Record& r : records()) {
    if (r.code == RecCodeBlockSwitch) {
      got.insert(got.end(), from, r.position);
      from = r.next_code;
      ++switches;
    } else if (r.code == RecEnd) {
      got.insert(got.end(), from, r.position);
    }
  }
  EXPECT_GE(switches, 2);
  EXPECT_EQ(got, expected);
}

// The expression contains an undefined name, so it cannot be reduced to a number and must travel
// with the patch.
TEST_F(Emission, PatchesKeepTheirPositionAndPrefixExpression) {
  const auto* text = reinterpret_cast<const std::uint8_t*>("undefined_one+4*2");
  std::vector<const std::uint8_t*> positions;
  // Enough patches to fill several stream blocks.
  for (int i = 0; i < 5000; ++i) {
    begin_statement_output();
    reset_expr_buffer();
    compile_expr(text);
    // Taken before the word is emitted, because a patch refers to the first byte of the place it
    // will fill.
    positions.push_back(output_position());
    queue_patch(PatchType::Word);
    emit_word(0);
  }
  std::size_t n = 0;
  for (const Record& r : records()) {
    if (r.code != static_cast<std::uint8_t>(PatchType::Word)) continue;
    // Stops the test before the index runs past the list if there are more patches than expected.
    ASSERT_LT(n, positions.size());
    EXPECT_EQ(r.position, positions[n]);
    ASSERT_GT(r.expr_length, 0u);
    EXPECT_EQ(r.expr[0], OpAdd) << "prefix order: the operator first";
    ++n;
  }
  EXPECT_EQ(n, positions.size());
}

// The 200 bytes are stored in the code block, so the record for the 300 sits 200 bytes after its
// start. The larger reserve leaves only a record, yet both advance the program counter, to 500.
TEST_F(Emission, ReserveStoresSmallAndRecordsLarge) {
  reserve_space(200);
  reserve_space(300);
  EXPECT_EQ(sections_state().loc.pc, 500u);
  std::vector<Record> all = records();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].code, RecReserve);
  EXPECT_EQ(all[0].value, 300u);
  EXPECT_EQ(all[0].position, emit_state().code.first->data + 200);
}

}  // namespace
}  // namespace pkt
