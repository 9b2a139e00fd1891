// The data directives with values: dcb, dcw, dcd, hex, datasize and data,
// ieee32 and ieee64: the bytes they store, their errors, the alignment that
// moves a label, and the patches of values not known yet.
#include <bit>
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>

#include "test_data_run.h"

namespace pkt::test {
namespace {

// Checks the bytes that value directives store and the messages they give, by assembling a few
// lines and reading the code store after the run. A table drives the plain cases, and the tests
// below it cover floating-point rounding, the value a label gets when its data is aligned, and
// forward references. For those, the record stream is compared as well: a patch record has to
// point at the very item it completes, even when a list continues in another code block. Expected
// bytes are little-endian throughout.
struct ValueCase {
  const char* what;
  const char* source;
  Bytes bytes;
  Lines errors;
};

// GoogleTest finds this by argument lookup and prints the case's name when it fails, not a dump of
// the struct.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.what; }

class DataValues : public ::testing::TestWithParam<ValueCase> {};

// Bytes are compared even where an error is expected, which pins down how much of a line survives
// it: `dcb 1,2,256,3` keeps 1 and 2.
TEST_P(DataValues, StoreTheirBytes) {
  const ValueCase& c = GetParam();
  DataRun r = assemble_data(c.source);
  EXPECT_EQ(r.bytes, c.bytes) << c.source;
  EXPECT_EQ(r.errors, c.errors) << c.source;
}

// Stands before the table because the table copies it, and objects in one source file are
// initialised in order of definition.
const Bytes Ones16(16, 0xFF);

// Item limits cover signed and unsigned use: -128 to 255 for bytes, -32768 to 65535 for halfwords.
// 'AB'+0 is $4142, or 16706, and too large for a byte. '@' is the address of its own item: after
// one byte, dcd aligns to 4, so `@,@` stores 4 and 8. With datasize 3, the value 255 becomes FF 00
// 00.
const ValueCase ValueCases[] = {
    // dcb: whole strings, character constants, the byte range.
    {"string then byte", " dcb \"AB\",0\n", {0x41, 0x42, 0}, {}},
    {"character constant", " dcb 'A'+1\n", {0x42}, {}},
    {"string as last item", " dcb 1,'xy'\n", {1, 'x', 'y'}, {}},
    {"empty string", " dcb \"\",7\n", {7}, {}},
    {"two-character constant", " dcb 'AB'+0\n", {}, {"1: Illegal value (16706)"}},
    {"byte range ends", " dcb 255,-128\n", {0xFF, 0x80}, {}},
    {"byte too large", " dcb 256\n", {}, {"1: Illegal value (256)"}},
    {"byte too small", " dcb -129\n", {}, {"1: Illegal value (-129)"}},
    {"earlier items stay", " dcb 1,2,256,3\n", {1, 2}, {"1: Illegal value (256)"}},
    // dcw and dcd: little-endian, aligned first.
    {"halfwords", " dcw 1,-1,$1234\n", {1, 0, 0xFF, 0xFF, 0x34, 0x12}, {}},
    {"halfword range ends", " dcw 65535,-32768\n", {0xFF, 0xFF, 0, 0x80}, {}},
    {"halfword too large", " dcw 65536\n", {}, {"1: Illegal value (65536)"}},
    {"halfword too small", " dcw -32769\n", {}, {"1: Illegal value (-32769)"}},
    {"halfword aligned", " dcb 1\n dcw 2\n", {1, 0, 2, 0}, {}},
    {"word aligned",
     " dcb 1\n dcd $12345678,-1\n",
     {1, 0, 0, 0, 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF},
     {}},
    {"numbers as the lexer reads them",
     " radix 16\n dcb 10,1f\n radix 10\n opt an+\n dcb 10h,11b,9\n dcw %101,0x10\n",
     {0x10, 0x1F, 0x10, 3, 9, 0, 5, 0, 0x10, 0},
     {}},
    {"@ moves through a list", " dcb 9\n dcd @,@\n", {9, 0, 0, 0, 4, 0, 0, 0, 8, 0, 0, 0}, {}},
    // Number and expression errors inside operands.
    {"missing separator", " dcd 1)\n", {1, 0, 0, 0}, {"1: Unexpected characters at end of line"}},
    {"blanks inside operands vanish", " dcd 1 2\n", {12, 0, 0, 0}, {}},
    {"missing item", " dcd 1,\n", {1, 0, 0, 0}, {"1: Syntax error in expression"}},
    {"bad hexadecimal number", " dcd $\n", {}, {"1: Non-hexadecimal character starting number"}},
    {"bad binary number", " dcd %2\n", {}, {"1: Non-binary character following %"}},
    {"unclosed bracket", " dcw (1\n", {}, {"1: Missing closing bracket in expression"}},
    {"division by zero goes on", " dcd 1/0,5\n", {0, 0, 0, 0, 5, 0, 0, 0}, {"1: Division by zero"}},
    {"no operand", " dcd\n", {}, {"1: Unexpected end of line"}},
    // hex.
    {"hex pairs", " hex 0A1bfF\n", {0x0A, 0x1B, 0xFF}, {}},
    {"hex odd", " hex 0A1B2\n", {}, {"1: Odd number of nibbles specified"}},
    {"hex bad character", " hex 0A1g\n", {}, {"1: Non-hexadecimal character 'g' encountered"}},
    {"hex bracket", " hex 0A)\n", {}, {"1: Non-hexadecimal character ')' encountered"}},
    // datasize and data.
    {"sixteen-byte minus one", " datasize 16\n data -1\n", Ones16, {}},
    {"three-byte numbers",
     " datasize 3\n data $123456,-1,255\n",
     {0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0},
     {}},
    {"widest decimal", " datasize 8\n data 18446744073709551615\n", Bytes(8, 0xFF), {}},
    {"negated hexadecimal", " datasize 2\n data -$10\n", {0xF0, 0xFF}, {}},
    {"decimal overflow", " datasize 8\n data 18446744073709551616\n", {}, {"2: Overflow in data value"}},
    {"hexadecimal overflow", " datasize 8\n data $123456789ABCDEF0123\n", {}, {"2: Overflow in data value"}},
    {"byte overflow", " datasize 1\n data 255,256\n", {0xFF}, {"2: Overflow in data value"}},
    {"datasize not set", " data 1\n", {}, {"1: Datasize has not been specified"}},
    {"datasize range",
     " datasize 0\n datasize 257\n datasize 256\n",
     {},
     {"1: Datasize value must be in range 1 to 256", "2: Datasize value must be in range 1 to 256"}},
    {"datasize must evaluate", " datasize later\n", {}, {"1: Expression must evaluate"}},
    {"data not a number", " datasize 1\n data x\n", {}, {"2: Non-numeric value in data statement"}},
    {"data expression", " datasize 1\n data (1)\n", {}, {"2: Non-numeric value in data statement"}},
    {"data bare dollar", " datasize 1\n data -$\n", {}, {"2: Non-hexadecimal character starting number"}},
    {"data trailing text", " datasize 1\n data 12g\n", {12}, {"2: Unexpected characters at end of line"}},
    // ieee: no alignment, unreadable literals.
    {"float unaligned", " dcb 1\n ieee32 1\n", {1, 0, 0, 0x80, 0x3F}, {}},
    {"float not a number", " ieee32 x\n", {}, {"1: Illegal floating-point number"}},
    {"float no digits", " ieee64 -.\n", {}, {"1: Illegal floating-point number"}},
    {"float bare exponent", " ieee32 1e\n", {}, {"1: Illegal floating-point number"}},
    {"float expression", " ieee32 1+1\n", {0, 0, 0x80, 0x3F}, {"1: Unexpected characters at end of line"}},
};

INSTANTIATE_TEST_SUITE_P(Directives, DataValues, ::testing::ValuesIn(ValueCases));

// The bytes of a float or double as the target stores them.
template <class T>
Bytes ieee_bytes(T v) {
  Bytes b(sizeof v);
  // bit_cast needs an integer of exactly the same size, so the type is picked by the width of T.
  auto bits = std::bit_cast<std::conditional_t<sizeof v == 4, std::uint32_t, std::uint64_t>>(v);
  // Shifting out the low byte first gives little-endian order whatever the host's own order is.
  for (std::size_t i = 0; i < sizeof v; ++i) b[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  return b;
}

TEST(DataIeee, RoundsToTheNearestValue) {
  constexpr float inf32 = std::numeric_limits<float>::infinity();
  constexpr double inf64 = std::numeric_limits<double>::infinity();
  // Single and double have separate expectations because their ranges differ: 1e39 is infinity as
  // a float but finite as a double, and 1e-50 is zero only as a float. Neither overflow nor
  // underflow is an error.
  struct Case {
    const char* literal;
    float single;
    double dbl;
  } cases[] = {
      {"1.5", 1.5f, 1.5},
      {"-0.1", -0.1f, -0.1},
      {"+2", 2.0f, 2.0},
      {"5.", 5.0f, 5.0},
      {".25", 0.25f, 0.25},
      {"1e3", 1000.0f, 1000.0},
      {"12.5E-1", 1.25f, 1.25},
      {"3.4028235e38", 3.4028235e38f, 3.4028235e38},
      {"0.000000000000000000000000000000000000000000001", 1e-45f, 1e-45},
      {"-0", -0.0f, -0.0},
      {"1e39", inf32, 1e39},
      {"-1e400", -inf32, -inf64},
      {"1e-50", 0.0f, 1e-50},
      {"1e-400", 0.0f, 0.0},
      {"123456789012345678901234567890", 123456789012345678901234567890.0f, 123456789012345678901234567890.0},
  };
  for (const Case& c : cases) {
    // The double follows at offset 4 without padding, as the ieee directives do not align, so the
    // expected bytes can simply be joined.
    DataRun r = assemble_data(std::string(" ieee32 ") + c.literal + "\n ieee64 " + c.literal + "\n");
    Bytes expected = ieee_bytes(c.single);
    Bytes dbl = ieee_bytes(c.dbl);
    expected.insert(expected.end(), dbl.begin(), dbl.end());
    EXPECT_EQ(r.errors, Lines{}) << c.literal;
    // Comparing bytes and not numbers tells -0 from 0, which compare equal as floating-point
    // values.
    EXPECT_EQ(r.bytes, expected) << c.literal;
  }
}

TEST(DataIeee, ListsStoreEveryValue) {
  DataRun r = assemble_data(" ieee64 1,-2\n");
  Bytes expected = ieee_bytes(1.0);
  Bytes second = ieee_bytes(-2.0);
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(r.bytes, expected);
}

// A label on a data line names the data: after the padding that aligns it, and
// before the padding of cnop.
TEST(DataLabels, NameTheirData) {
  // The byte before the line under test leaves the location at 1, so a label gets 1 on byte data,
  // 2 on halfwords and 4 on words. `dcbd 0,0` aligns although it stores nothing. The leading
  // datasize is there for the `data` row and the final `later` for the forward reference.
  struct Case {
    const char* line;
    std::int32_t value;
  } cases[] = {
      {"x dcb 2", 1},    {"x dcw 2", 2},     {"x dcd 2", 4},    {"x hex 02", 1},
      {"x ieee32 2", 1}, {"x data 2", 1},    {"x dcbb 2,2", 1}, {"x dcbw 2,2", 2},
      {"x dcbd 2,2", 4}, {"x dsb 2", 1},     {"x dsw 2", 2},    {"x dsd 2", 4},
      {"x cnop 0,4", 1}, {"x dcw later", 2}, {"x dcbd 0,0", 4}, {"x datasize 1", 1},
  };
  for (const Case& c : cases) {
    DataRun r = assemble_data(std::string(" datasize 1\n dcb 1\n") + c.line + "\nlater\n");
    EXPECT_EQ(r.errors, Lines{}) << c.line;
    const Symbol* x = symbol_named("x");
    ASSERT_NE(x, nullptr) << c.line;
    EXPECT_EQ(x->value, c.value) << c.line;
  }
}

// The second line's data is stored, padding included, before its label is rejected, and `x` keeps
// the 0 from its first definition.
TEST(DataLabels, AnExistingLabelIsMultiplyDefinedAfterTheData) {
  DataRun r = assemble_data("x dcb 1\nx dcw 2\n");
  EXPECT_EQ(r.errors, Lines{"2: Label 'x' multiply defined"});
  EXPECT_EQ(r.bytes, (Bytes{1, 0, 2, 0}));
  EXPECT_EQ(symbol_named("x")->value, 0);
}

// The echo after the message shows the line as the assembler holds it.
TEST(DataErrors, IllegalValueEchoesTheLine) {
  TempDir dir;
  // Calls `assemble` directly because `assemble_data` passes `/oe-`, which turns off the echo
  // examined here. The expected echo is in lower case though the source is not.
  RunResult r = assemble(dir, " DCB 256\n");
  EXPECT_NE(r.output.find(") : Error : Illegal value (256)\n dcb 256\n"), std::string::npos) << r.output;
}

// Values known only later are stored as zero with a patch of the item's
// width, which the second pass completes.
TEST(DataPatches, ForwardReferencesArePatched) {
  // The items lie at 0, 2, 4, 8, 12 and 13, with one padding byte at 1, so `later` is 14 and
  // `later+1` is 15.
  DataRun r = assemble_data(" dcb later\n dcw later+1\n dcd later,2\n dcb 'a',later\nlater\n");
  EXPECT_EQ(r.errors, Lines{});
  // The run has finished its second pass by now, so the store shows the final values and no longer
  // the zeros.
  EXPECT_EQ(r.bytes, (Bytes{14, 0, 15, 0, 14, 0, 0, 0, 2, 0, 0, 0, 'a', 14}));
  std::vector<Record> records = stream_records();
  // Four patches for six items: the constant 2 and the character 'a' are known at once and need
  // none.
  struct Want {
    PatchType type;
    std::size_t offset;
  } wanted[] = {{PatchType::Byte, 0}, {PatchType::Half, 2}, {PatchType::Word, 4}, {PatchType::Byte, 13}};
  ASSERT_EQ(records.size(), std::size(wanted));
  for (std::size_t i = 0; i < records.size(); ++i) {
    // A patch record's code is the numeric value of its PatchType.
    EXPECT_EQ(records[i].code, static_cast<std::uint8_t>(wanted[i].type)) << i;
    EXPECT_EQ(code_offset(records, records[i].position), wanted[i].offset) << i;
    // Guards the reads of the first expression item below.
    ASSERT_GT(records[i].expr_length, 0u);
  }
  EXPECT_EQ(records[0].expr[0], ItemSymbol);
  // The operator comes before its operands, so the expression `later+1` begins with OpAdd.
  EXPECT_EQ(records[1].expr[0], OpAdd);
}

// The value becomes known after the item was stored, so the error arises later but still names the
// item's line, and the stored zero stays. One byte plus 299 makes `later` 300; in the second row
// `later` is 1, and 1 - 130 = -129. The large reservations are records, which is why just the
// item's own bytes are in the store.
TEST(DataPatches, TheSecondPassChecksTheRange) {
  struct Case {
    const char* source;
    Bytes bytes;
    const char* error;
  } cases[] = {
      {" dcb later\n dsb 299\nlater\n", {0}, "1: Illegal value (300)"},
      {" dcb later-130\nlater\n", {0}, "1: Illegal value (-129)"},
      {" dcw later\n dsb 65534\nlater\n", {0, 0}, "1: Illegal value (65536)"},
      {" dcw later-32771\nlater\n", {0, 0}, "1: Illegal value (-32769)"},
  };
  for (const Case& c : cases) {
    DataRun r = assemble_data(c.source);
    EXPECT_EQ(r.errors, Lines{c.error}) << c.source;
    EXPECT_EQ(r.bytes, c.bytes) << c.source;
  }
}

// A list of forward references longer than the room left in a code block: the
// items continue in the next block and every patch names its own item.
TEST(DataPatches, LongListsCrossCodeBlocks) {
  std::string source;
  for (int i = 0; i < 125; ++i) source += " dcbb 256,1\n";  // 32000 bytes: no switch before the list
  // Three bytes make the location 32003, and dcd pads it to 32004, the value of ListStart.
  source += " dcb 1,2,3\n dcd l";
  constexpr int Items = 200;  // 800 bytes, from 768 bytes before the end of the block
  // Starts at 1 because the first `l` is already in the text.
  for (int i = 1; i < Items; ++i) source += ",l";
  source += "\nl\n";
  DataRun r = assemble_data(source);
  ASSERT_EQ(r.errors, Lines{});
  constexpr std::size_t ListStart = 125 * 256 + 4;
  // Fatal, since the loop at the end takes iterators over the whole list.
  ASSERT_EQ(r.bytes.size(), ListStart + 4 * Items);
  std::vector<Record> records = stream_records();
  std::size_t patches = 0, switches = 0;
  for (const Record& rec : records) {
    switches += rec.code == RecCodeBlockSwitch;
    if (rec.code != static_cast<std::uint8_t>(PatchType::Word)) continue;
    // `patches` is the index of the item expected next. `code_offset` follows the block switches,
    // so positions in both blocks map onto one continuous range and a patch aimed at the wrong
    // block would show.
    EXPECT_EQ(code_offset(records, rec.position), ListStart + 4 * patches) << patches;
    ++patches;
  }
  EXPECT_EQ(patches, std::size_t{Items});
  // Exactly one switch shows that the list really did cross a block end; without it the test would
  // prove little.
  EXPECT_EQ(switches, 1u);
  // The label follows the list, so its value is 32004 + 800 = 32804, or $8024.
  const Bytes l_value{0x24, 0x80, 0, 0};  // ListStart + 4 * Items
  for (std::size_t at = ListStart; at < r.bytes.size(); at += 4)
    EXPECT_EQ(Bytes(r.bytes.begin() + at, r.bytes.begin() + at + 4), l_value) << at;
}

}  // namespace
}  // namespace pkt::test
