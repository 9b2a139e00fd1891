// Lexical rules: the FoldTable marks, numbers in every form and radix with their
// messages, names and the local-label character, character constants.
#include <gtest/gtest.h>
#include <string>

#include "core/core_state.h"
#include "host/host.h"
#include "input/lexical.h"
#include "run/assembly_state.h"

namespace pkt {
namespace {

// Fixture shared by the lexical tests. The scanners read their radix and options from global
// state, so it is reset before each test, and console output is collected in a string that a test
// can compare.
class Lexical : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_state();
    host::set_console_sink(&console);
  }
  // The sink points at a member of this fixture object, which is destroyed after the test, so it
  // has to be detached here.
  void TearDown() override { host::set_console_sink(nullptr); }
  std::string console;
};

// The scanners work on unsigned bytes; through this cast a character such as 0xFE reads as 254 and
// not as a negative char.
const std::uint8_t* bytes(const char* s) { return reinterpret_cast<const std::uint8_t*>(s); }

// A special character's entry is its code plus 128, as '\n' 10 gives 138, but tab shares the
// space's entry, 160. Other control characters and codes from 127 up all give 128; ordinary
// characters give themselves.
TEST(FoldTables, MarkSpecialCharactersAndFoldOnlyLetters) {
  struct Mark {
    int ch, entry;
  };
  const Mark marks[] = {{'\t', 160}, {' ', 160},  {'\n', 138}, {'\r', 141}, {26, 154},  {'"', 162},
                        {'&', 166},  {'\'', 167}, {':', 186},  {';', 187},  {'<', 188}, {'\\', 220},
                        {0, 128},    {8, 128},    {11, 128},   {27, 128},   {127, 128}, {200, 128},
                        {255, 128},  {'*', '*'},  {'~', '~'},  {'@', '@'},  {'z', 'z'}};
  for (const Mark& m : marks) {
    EXPECT_EQ(FoldIdentity[m.ch], m.entry) << m.ch;
    EXPECT_EQ(FoldLower[m.ch], m.entry) << m.ch;
  }
  for (int c = 0; c < 256; ++c) {
    // The two tables may differ at the 26 capitals alone: 'A' (65) gives 97 in FoldLower and stays
    // 65 in FoldIdentity.
    const bool upper = c >= 'A' && c <= 'Z';
    EXPECT_EQ(FoldLower[c], upper ? c + 32 : FoldIdentity[c]) << c;
    if (upper) {
      EXPECT_EQ(FoldIdentity[c], c);
    }
  }
}

struct NumberCase {
  const char* text;
  int radix;
  // Turns on the suffixes h, b and d: with it "0ffh" in radix 10 is 255, without it the scan gives
  // 0 and stops at "ffh".
  bool an;
  std::uint32_t value;
  const char* rest;  // where the expression goes on
};

class Numbers : public Lexical, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(Numbers, ReadValueAndStopAtTheFirstCharacterThatCannotContinue) {
  const NumberCase& c = GetParam();
  set_radix(c.radix);
  core_state().opts.an = c.an;
  const std::uint8_t* end = nullptr;
  EXPECT_EQ(scan_number(bytes(c.text), &end), c.value) << c.text;
  EXPECT_STREQ(reinterpret_cast<const char*>(end), c.rest) << c.text;
}

// Values wrap at 32 bits, so 4294967296 gives 0. A digit too large for the radix ends the number
// once one digit has been read: "12" in radix 2 gives 1 and leaves "2". In radix 16 the h is no
// suffix and stays in the rest.
INSTANTIATE_TEST_SUITE_P(
    Forms, Numbers,
    ::testing::Values(NumberCase{"$ff", 10, false, 255, ""}, NumberCase{"$FF)", 10, false, 255, ")"},
                      NumberCase{"0xff", 10, false, 255, ""}, NumberCase{"0XfF,", 10, false, 255, ","},
                      NumberCase{"%11111111", 10, false, 255, ""}, NumberCase{"%102", 10, false, 2, "2"},
                      NumberCase{"255+1", 10, false, 255, "+1"},
                      NumberCase{"4294967295", 10, false, 0xffffffffu, ""},
                      NumberCase{"4294967296", 10, false, 0, ""}, NumberCase{"0ffh", 10, false, 0, "ffh"},
                      NumberCase{"12", 16, false, 18, ""}, NumberCase{"1f", 16, false, 31, ""},
                      NumberCase{"1F+", 16, false, 31, "+"}, NumberCase{"101", 2, false, 5, ""},
                      NumberCase{"12", 2, false, 1, "2"}, NumberCase{"17", 8, false, 15, ""},
                      NumberCase{"0ffh", 10, true, 255, ""}, NumberCase{"11111111b", 10, true, 255, ""},
                      NumberCase{"255d", 10, true, 255, ""}, NumberCase{"1FH)", 10, true, 31, ")"},
                      NumberCase{"12", 10, true, 12, ""}, NumberCase{"1a", 8, true, 1, "a"},
                      NumberCase{"0ffh", 16, true, 255, "h"}));

struct BadNumber {
  const char* text;
  int radix;
  bool an;
  const char* printed;
};

class BadNumbers : public Lexical, public ::testing::WithParamInterface<BadNumber> {};

TEST_P(BadNumbers, AbandonTheStatementWithTheirMessage) {
  const BadNumber& c = GetParam();
  set_radix(c.radix);
  core_state().opts.an = c.an;
  const std::uint8_t* end = nullptr;
  EXPECT_THROW(scan_number(bytes(c.text), &end), ErrorTail);
  // Compares the first printed line only. With no newline printed, npos + 1 wraps to 0 and the
  // empty string fails the comparison.
  EXPECT_EQ(console.substr(0, console.find('\n') + 1),
            std::string("(COMMAND LINE) : Error : ") + c.printed + "\n");
  EXPECT_EQ(core_state().diag.error_count, 1);
}

// Unlike "12" in radix 2, "5" has no usable first digit, which is an error and not an early stop.
// With suffixes on, the last letter picks the radix, so the 2 of "12b" is illegal.
INSTANTIATE_TEST_SUITE_P(
    Messages, BadNumbers,
    ::testing::Values(BadNumber{"$g", 10, false, "Non-hexadecimal character starting number"},
                      BadNumber{"0xg", 10, false, "Non-hexadecimal character starting number"},
                      BadNumber{"%2", 10, false, "Non-binary character following %"},
                      BadNumber{"1ad", 10, true, "Illegal digit in suffixed decimal number"},
                      BadNumber{"12b", 10, true, "Illegal digit in suffixed binary number"},
                      BadNumber{"1gh", 10, true, "Illegal digit in suffixed hexadecimal number"},
                      BadNumber{"5", 2, false, "Decimal number illegal in this radix"},
                      BadNumber{"9", 8, false, "Decimal number illegal in this radix"}));

// The length of the name at the start of text ("" when none starts there).
std::string name_at(const char* text) {
  // Relies on scan_name returning text itself when no name starts there, which makes the range
  // empty.
  return std::string(text, reinterpret_cast<const char*>(scan_name(bytes(text))));
}

TEST_F(Lexical, NamesStartAndContinueByClass) {
  const struct {
    const char* text;
    const char* name;
  } cases[] = {
      {"loop.1 x", "loop.1"}, {"a?b+1", "a?b"},     {"?ab", ""},    {"_x9:", "_x9"},  {"1ab", ""},
      {"@1,r0", "@1"},        {".local", ".local"}, {"ffh", "ffh"}, {"Loop", "Loop"}, {"#a", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(name_at(c.text), c.name) << c.text;
}

// The steps build on each other: '#' starts names only while it is the chosen character, whereas
// '.' and '@' do so by their own class whichever is chosen.
TEST_F(Lexical, LocalLabelCharacterStartsNamesAndGivesItsClassBack) {
  set_local_label_char('.');
  EXPECT_EQ(name_at("@1"), "@1");  // '@' keeps its own class
  EXPECT_EQ(name_at(".1"), ".1");
  set_local_label_char('#');
  EXPECT_EQ(core_state().opts.local_char, '#');
  EXPECT_EQ(name_at("#a1"), "#a1");
  EXPECT_EQ(name_at("a#"), "a");  // it may start a name, not continue one
  set_local_label_char('@');
  EXPECT_EQ(name_at("#a1"), "");
  EXPECT_EQ(name_at(".x"), ".x");
}

// One to four characters between matching 0xFE or 0xFF bytes are packed with the first one
// highest: "abcd" gives 0x61626364. Empty, longer and unclosed constants are refused. The literals
// are split because a hex escape would swallow a following 'a' as another digit.
TEST_F(Lexical, CharacterConstants) {
  const struct {
    const char* text;
    bool ok;
    std::uint32_t value;
  } cases[] = {
      {"\xfe"
       "a\xfe",
       true, 0x61},
      {"\xff"
       "abcd\xff+1",
       true, 0x61626364},
      {"\xfe"
       "it's\xfe",
       true, 0x69742773},
      {"\xfe\xfe", false, 0},
      {"\xfe"
       "abcde\xfe",
       false, 0},
      {"\xfe"
       "ab",
       false, 0},
  };
  for (const auto& c : cases) {
    std::uint32_t value = 0;
    const std::uint8_t* end = nullptr;
    EXPECT_EQ(scan_char_constant(bytes(c.text), &value, &end), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(value, c.value) << c.text;
    // The end lies just past the closing delimiter, so the byte before it must equal the opening
    // one.
    EXPECT_EQ(end[-1], bytes(c.text)[0]);
  }
}

}  // namespace
}  // namespace pkt
