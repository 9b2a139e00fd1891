// Fills and reservations: dcbb, dcbw and dcbd stored at once or through a fill
// record, dsb, dsw and dsd, and cnop's padding and its warning in sections.
#include <gtest/gtest.h>
#include <ostream>

#include "core/core_state.h"
#include "host/host.h"
#include "sections/sections.h"
#include "symbols/section_names.h"
#include "symbols/symbol_table.h"
#include "test_data_run.h"

namespace pkt::test {
namespace {

// The location after the source, as the label 'after' on the last line names it.
std::int32_t location_after(const std::string& source, DataRun* r) {
  *r = assemble_data(source + "after\n");
  // Looks in the symbol table the run left behind, so the assembly has to come first. A missing
  // label gives -1, which no caller here expects as a location.
  const Symbol* after = symbol_named("after");
  return after ? static_cast<std::int32_t>(after->value) : -1;
}

// Only the kinds of records a statement left, in order (position records aside).
std::vector<std::uint8_t> record_codes() {
  std::vector<std::uint8_t> codes;
  for (const Record& r : stream_records()) codes.push_back(r.code);
  return codes;
}

// Fills of up to 256 bytes go into the code store, and larger ones become a record. The limit is
// in bytes while the record counts items: 65 words are 260 bytes, recorded with count 65. In the
// last row the byte is followed by three bytes of padding and two words, 12 in all.
TEST(DataFills, SmallKnownFillsAreStoredLargeOnesRecorded) {
  struct Case {
    const char* source;
    std::int32_t location;
    std::size_t stored;   // bytes in the code store
    std::uint8_t record;  // fill record code, 0 for none
    std::uint32_t count;  // its item count
    std::int32_t value;   // and its value
  } cases[] = {
      {" dcbw 100,$1234\n", 200, 200, 0, 0, 0},  {" dcbw 200,$1234\n", 400, 0, RecFill2, 200, 0x1234},
      {" dcbb 256,7\n", 256, 256, 0, 0, 0},      {" dcbb 257,7\n", 257, 0, RecFill1, 257, 7},
      {" dcbd 64,-1\n", 256, 256, 0, 0, 0},      {" dcbd 65,-1\n", 260, 0, RecFill4, 65, -1},
      {" dcb 1\n dcbd 2,-1\n", 12, 12, 0, 0, 0},
  };
  for (const Case& c : cases) {
    DataRun r;
    EXPECT_EQ(location_after(c.source, &r), c.location) << c.source;
    EXPECT_EQ(r.errors, Lines{}) << c.source;
    // A recorded fill moves the location but adds nothing to the code store, hence 0 stored bytes
    // beside a location of 400.
    EXPECT_EQ(r.bytes.size(), c.stored) << c.source;
    // Reading the records first closes the stream with an end record, so the result is fetched
    // once per run and kept.
    std::vector<Record> records = stream_records();
    if (!c.record) {
      EXPECT_TRUE(records.empty()) << c.source;
      continue;
    }
    // Fatal on a mismatch, because the lines below index the first record.
    ASSERT_EQ(records.size(), 1u) << c.source;
    EXPECT_EQ(records[0].code, c.record) << c.source;
    EXPECT_EQ(records[0].value, c.count) << c.source;
    std::int32_t value = 0;
    // Succeeds when the expression is one constant item, and leaves `value` untouched otherwise.
    EXPECT_TRUE(constant_expr(records[0], &value)) << c.source;
    EXPECT_EQ(value, c.value) << c.source;
  }
}

// Unlike dcb, which rejects 256, a fill keeps the low bytes of its value: $1FF fills with FF and
// $12345 with 45 23. The zero after the third byte is padding that aligns dcbw.
TEST(DataFills, StoredFillsRepeatTheTruncatedValue) {
  DataRun r = assemble_data(" dcbb 3,$1FF\n dcbw 2,$12345\n dcbd 1,$AABBCCDD\n");
  EXPECT_EQ(r.bytes, (Bytes{0xFF, 0xFF, 0xFF, 0, 0x45, 0x23, 0x45, 0x23, 0xDD, 0xCC, 0xBB, 0xAA}));
}

// Three bytes would fit in the store, but there is no value to write yet. The record keeps the
// expression, which begins with the symbol, and `later` being 3 shows that the location advanced
// without stored bytes.
TEST(DataFills, AValueNotKnownYetAlwaysGoesToARecord) {
  DataRun r = assemble_data(" dcbb 3,later\nlater\n");
  EXPECT_TRUE(r.bytes.empty());
  std::vector<Record> records = stream_records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].code, RecFill1);
  EXPECT_EQ(records[0].value, 3u);
  EXPECT_EQ(records[0].expr[0], ItemSymbol);
  EXPECT_EQ(symbol_named("later")->value, 3);
}

// The undefined symbol causes no error and dcbd may even omit its value, although `dcbb 3` without
// one is an error.
TEST(DataFills, ACountOfZeroPlacesNothingAndReadsNoValue) {
  DataRun r;
  EXPECT_EQ(location_after(" dcbb 0,undefined_symbol\n dcbd 0\n", &r), 0);
  EXPECT_EQ(r.errors, Lines{});
  EXPECT_TRUE(record_codes().empty());
}

// The length in a reserve record is in bytes, not items: `dsd 65` gives 260. A zero count still
// aligns, so `dsw 0` after one byte leaves the location at 2 with a padding byte stored.
TEST(DataReserve, SmallReservationsAreStoredLargeOnesRecorded) {
  struct Case {
    const char* source;
    std::int32_t location;
    Bytes bytes;
    std::uint32_t reserved;  // length of the reserve record, 0 for none
  } cases[] = {
      {" dsb 3\n", 3, Bytes(3, 0), 0},
      {" dsb 0\n", 0, {}, 0},
      {" dsb 300\n", 300, {}, 300},
      {" dcb 1\n dsw 2\n", 6, Bytes{1, 0, 0, 0, 0, 0}, 0},
      {" dcb 1\n dsw 0\n", 2, Bytes{1, 0}, 0},
      {" dcb 1\n dsd 1\n", 8, Bytes{1, 0, 0, 0, 0, 0, 0, 0}, 0},
      {" dsd 65\n", 260, {}, 260},
  };
  for (const Case& c : cases) {
    DataRun r;
    EXPECT_EQ(location_after(c.source, &r), c.location) << c.source;
    EXPECT_EQ(r.bytes, c.bytes) << c.source;
    std::vector<Record> records = stream_records();
    // Must stop here on a mismatch, since the record is indexed next.
    ASSERT_EQ(records.size(), c.reserved ? 1u : 0u) << c.source;
    if (c.reserved) {
      EXPECT_EQ(records[0].code, RecReserve);
      EXPECT_EQ(records[0].value, c.reserved);
    }
  }
}

// The result is the lowest of offset, offset + boundary, offset + 2 * boundary and so on that is
// not below the current location. From 7, `2,4` gives 10. From 1, `8,4` gives 8 and not 4, because
// the offset is not reduced by the boundary.
TEST(DataCnop, PadsToTheOffsetPastTheBoundary) {
  struct Case {
    int location;
    const char* operands;
    std::int32_t after;
  } cases[] = {
      {5, "0,4", 8}, {8, "0,4", 8}, {5, "2,4", 6},  {6, "2,4", 6},    {7, "2,4", 10},
      {5, "0,1", 5}, {1, "8,4", 8}, {0, "3,16", 3}, {17, "3,16", 19}, {300, "0,1024", 1024},
  };
  for (const Case& c : cases) {
    // dsb brings the location to the starting value, and the label `x` on the cnop line must name
    // that value, before the padding.
    std::string source = " dsb " + std::to_string(c.location) + "\nx cnop " + c.operands + "\n";
    DataRun r;
    EXPECT_EQ(location_after(source, &r), c.after) << source;
    EXPECT_EQ(r.errors, Lines{}) << source;
    EXPECT_EQ(symbol_named("x")->value, c.location) << source;
  }
}

// What the records become when the output is written: fills of the final
// value, reservations as zero bytes.
TEST(DataFills, RecordsAreWrittenOut) {
  TempDir dir;
  DataRun r;
  // The word fill starts at 4 + 300 + 300 = 604, a multiple of four, so no padding comes between
  // the pieces. Changing the earlier sizes could add some.
  Bytes image = binary_image(dir, " dcbw 2,later\n dcbb 300,$41\n dsb 300\n dcbd 65,-2\n dcb 9\nlater\n", &r);
  EXPECT_EQ(r.errors, Lines{});
  Bytes expected{0x61, 0x03, 0x61, 0x03};  // later: 4 + 300 + 300 + 260 + 1
  expected.insert(expected.end(), 300, 0x41);
  expected.insert(expected.end(), 300, 0);
  for (int i = 0; i < 65; ++i) expected.insert(expected.end(), {0xFE, 0xFF, 0xFF, 0xFF});
  expected.push_back(9);
  EXPECT_EQ(image, expected);
}

// The count is what an error quotes, not the size: $40000000 words are 2^32 bytes, one more than
// 32 bits can express, and the message shows 1073741824. $80000000 is read as a signed number and
// so reported as negative.
const SourceCase FillErrors[] = {
    {"negative fill count", " dcbb -1,0\n", {}, {"1: Illegal value (-1)"}},
    {"fill count unknown", " dcbw later,0\nlater\n", {}, {"1: Expression must evaluate"}},
    {"fill without value", " dcbb 3\n", {}, {"1: Expected comma after operand"}},
    {"fill trailing text", " dcbb 3,1)\n", {}, {"1: Unexpected characters at end of line"}},
    {"fill beyond 32 bits", " dcbd $40000000,0\n", {}, {"1: Illegal value (1073741824)"}},
    {"negative reservation", " dsd -1\n", {}, {"1: Illegal value (-1)"}},
    {"reservation beyond 32 bits", " dsw $80000000\n", {}, {"1: Illegal value (-2147483648)"}},
    {"reservation unknown", " dsb later\nlater\n", {}, {"1: Expression must evaluate"}},
    {"reservation trailing text", " dsb 1,2\n", {}, {"1: Unexpected characters at end of line"}},
    {"cnop negative offset", " cnop -1,4\n", {}, {"1: Illegal value (-1) for offset in cnop"}},
    {"cnop zero boundary", " cnop 0,0\n", {}, {"1: Illegal value (0) for boundary in cnop"}},
    {"cnop negative boundary", " cnop 0,-4\n", {}, {"1: Illegal value (-4) for boundary in cnop"}},
    {"cnop one operand", " cnop 0\n", {}, {"1: Expected comma after operand"}},
    {"cnop unknown", " cnop later,4\nlater\n", {}, {"1: Expression must evaluate"}},
    {"cnop trailing text", " cnop 0,4,1\n", {}, {"1: Unexpected characters at end of line"}},
};

class DataFillErrors : public ::testing::TestWithParam<SourceCase> {};

// Besides the message, the code store must stay empty: a fill with trailing text leaves none of
// its bytes behind, whereas a dcb list keeps the items before the faulty one.
TEST_P(DataFillErrors, AreReported) {
  const SourceCase& c = GetParam();
  DataRun r = assemble_data(c.source);
  EXPECT_EQ(r.errors, c.errors) << c.source;
  EXPECT_TRUE(r.bytes.empty()) << c.source;
}

INSTANTIATE_TEST_SUITE_P(Directives, DataFillErrors, ::testing::ValuesIn(FillErrors));

// Statements inside sections, assembled after an empty run.
class DataInSections : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running on a state that was never set up.
    ASSERT_EQ(assemble(dir, "").status, 0);
    // Directs messages into the fixture's string, where `statement` looks for the error text.
    host::set_console_sink(&console);
    core_state().opts.e = false;
    core_state().opts.w = true;
    start_emission();  // the run closed its stream: these statements start new ones
  }
  // The sink points at a member of this fixture, so it has to be detached before the fixture is
  // destroyed.
  void TearDown() override { host::set_console_sink(nullptr); }
  void enter(const char* name, std::uint8_t align_class, Group* group = nullptr) {
    enter_section(create_section(find_or_create(name), group, align_class));
  }

  TempDir dir;
  std::string console;
};

// The warning depends on the boundary alone: a byte section warns from 2, a halfword section at 4
// and a word section at 8, while offsets such as the 1 in `1,2` do not matter.
TEST_F(DataInSections, CnopWarnsBeyondTheSectionAlignment) {
  struct Case {
    std::uint8_t align_class;
    const char* operands;
    bool warns;
    std::uint32_t after;  // the padding is placed all the same
  } cases[] = {
      {AlignByte, "0,1", false, 1}, {AlignByte, "0,2", true, 2},  {AlignHalf, "1,2", false, 1},
      {AlignHalf, "0,4", true, 4},  {AlignWord, "2,4", false, 2}, {AlignWord, "0,8", true, 8},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A new name per case, s0, s1 and so on, gives every row a section with its own alignment
    // class.
    enter(("s" + std::to_string(n++)).c_str(), c.align_class);
    // Starting at 1 makes the warning rows need padding: `0,8` moves from 1 to 8.
    sections_state().loc.pc = 1;
    EXPECT_EQ(statement(std::string(" cnop ") + c.operands, &console), "") << c.operands;
    // `statement` clears the console before it assembles, so a warning found here belongs to this
    // cnop.
    EXPECT_EQ(console.find(") : Warning : alignment cannot be guaranteed") != std::string::npos, c.warns)
        << c.operands << console;
    EXPECT_EQ(sections_state().loc.pc, c.after) << c.operands;
  }
}

// In a bss group even four reserved bytes become a record, though elsewhere so small a reservation
// is stored. The fill leaves no record of its own, yet both advance the location, 4 + 4 = 8.
TEST_F(DataInSections, ReservationsInBssAreRecordsFillsAreNot) {
  Group* bss = create_group(find_or_create("bss"), GroupBss);
  enter("vars", AlignWord, bss);
  EXPECT_EQ(statement(" dsb 4", &console), "");
  EXPECT_EQ(statement(" dcbb 4,1", &console), "");
  std::vector<Record> records = stream_records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].code, RecReserve);
  EXPECT_EQ(sections_state().loc.pc, 8u);
}

}  // namespace
}  // namespace pkt::test
