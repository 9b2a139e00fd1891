// In-process tests of the library's pure pieces: the child's command-line split, INI lookup,
// the tokenizer, the file-name helpers and the ASCII text helpers.
#include <gtest/gtest.h>

#include "crt_command_line.h"
#include "ini.h"
#include "names.h"
#include "text.h"
#include "tokenizer.h"

namespace hcdrv {
namespace {

using Lines = std::vector<std::string>;

// The first expected piece is the program name, which is split like the rest.
struct SplitCase {
  const char* line;
  Lines args;
};

class CommandLineSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CommandLineSplit, FollowsTheMicrosoftRuntimeRules) {
  EXPECT_EQ(split_command_line(GetParam().line), GetParam().args) << GetParam().line;
}

// Backslashes are special only before a double quote. In a\"b c\\"d e" the first quote is literal,
// while the pair before the second becomes one backslash and that quote opens a group, giving a"b
// and c\d e. In a\\b both stay. A doubled quote inside quotes gives one quote, and an empty pair
// gives an empty argument. Single quotes group nothing.
INSTANTIATE_TEST_SUITE_P(
    Rules, CommandLineSplit,
    ::testing::Values(SplitCase{"cc1  a\tb ", {"cc1", "a", "b"}},
                      SplitCase{R"(cpp -DX="a b" "c d"e)", {"cpp", "-DX=a b", "c de"}},
                      SplitCase{R"(ld @c:\temp\HX5,game a\\b)", {"ld", R"(@c:\temp\HX5,game)", R"(a\\b)"}},
                      SplitCase{R"(t a\"b c\\"d e" f\\\"g)", {"t", R"(a"b)", R"(c\d e)", R"(f\"g)"}},
                      SplitCase{R"(t "a""b" "")", {"t", R"(a"b)", ""}},
                      SplitCase{R"("my prog" x)", {"my prog", "x"}},
                      SplitCase{R"(t -DY='c d')", {"t", "-DY='c", "d'"}}));

TEST(CommandLineJoin, SingleBlanksWithoutQuoting) {
  // The empty argument leaves two blanks in a row, and "a b" would split into two again, so a
  // caller must add any quotes before joining.
  EXPECT_EQ(join_command_line({"cc1", "a b", "", "c"}), "cc1 a b  c");
}

std::vector<std::string> ini(const std::string& text) { return ini_lines(text); }

TEST(IniLookup, SectionAndKeyRules) {
  // A key matches as a prefix: looking up tmpdir finds tmpdirectory and returns "ectory = x".
  // After the key, equals signs and blanks are skipped together, while trailing blanks stay in the
  // value.
  auto file = ini("x\r\n[ZcPs1]\r\ntmpdirectory = x\r\nname==  = a = b  \r\nempty =\r\n[zcsat]\nsat = 1\n");
  // Starts with old text to show that a failed lookup of an empty value still clears the result.
  std::string out = "stale";
  EXPECT_TRUE(ini_lookup(file, "zcps1", "tmpdir", out, false));
  EXPECT_EQ(out, "ectory = x");
  EXPECT_TRUE(ini_lookup(file, "zcps1", "NAME", out, false));
  EXPECT_EQ(out, "a = b  ");
  EXPECT_FALSE(ini_lookup(file, "zcps1", "empty", out, false));
  EXPECT_EQ(out, "");
  // The last argument makes an empty value count as found.
  EXPECT_TRUE(ini_lookup(file, "zcps1", "empty", out, true));
  EXPECT_FALSE(ini_lookup(file, "zcps1", "sat", out, false)) << "the next section ends the search";
  EXPECT_FALSE(ini_lookup(file, "zcnin", "sat", out, false));
}

TEST(IniLookup, LongLinesAreReadInPiecesOf255) {
  std::string long_value(300, 'v');
  auto file = ini("[s]\nkey = " + long_value + "\n" + std::string(255, 'p') + "flags = tail\n");
  std::string out;
  ASSERT_TRUE(ini_lookup(file, "s", "key", out, false));
  // "key = " takes 6 of the 255 characters, which leaves 249 for the value. The other 51 become a
  // line of their own.
  EXPECT_EQ(out, std::string(249, 'v'));
  ASSERT_TRUE(ini_lookup(file, "s", "flags", out, false)) << "a line's second piece is read as a line";
  EXPECT_EQ(out, "tail");
  EXPECT_EQ(ini(std::string(255, 'a') + "\n").size(), 2u) << "255 characters, then the line feed alone";
}

// rest is the text the cursor must point at afterwards.
struct TokenCase {
  const char* text;
  const char* token;
  const char* rest;
};

class ReadToken : public ::testing::TestWithParam<TokenCase> {};

TEST_P(ReadToken, StopsAtABlankOrAfterTheSecondQuote) {
  const char* cursor = GetParam().text;
  EXPECT_EQ(read_token(cursor), GetParam().token);
  EXPECT_STREQ(cursor, GetParam().rest);
}

// Either kind of quote closes the other, so 'a" is a complete token. The second quote ends the
// token even when text follows directly. An open quote runs to the end, and a leading blank gives
// an empty token without moving the cursor.
INSTANTIATE_TEST_SUITE_P(Tokens, ReadToken,
                         ::testing::Values(TokenCase{"-DX=\"a b\" c", "-DX=\"a b\"", " c"},
                                           TokenCase{"'a\" b c", "'a\"", " b c"},
                                           TokenCase{"a\"b c\"d e", "a\"b c\"", "d e"},
                                           TokenCase{"\"open ended", "\"open ended", ""},
                                           TokenCase{"abc\ndef", "abc", "\ndef"}, TokenCase{" x", "", " x"},
                                           TokenCase{"caf\xc3\xa9\xa0x y", "caf\xc3\xa9\xa0x", " y"}));

TEST(MatchOption, WholeWordsOnly) {
  const char* text = "save-temps x";
  // A failed match leaves the cursor where it was, so the next name can be tried on the same text.
  EXPECT_FALSE(match_option(text, "save", true));
  EXPECT_TRUE(match_option(text, "save-temps", true));
  EXPECT_STREQ(text, " x");
  const char* at_end = "c";
  // With false as the last argument, a match does not move the cursor.
  EXPECT_TRUE(match_option(at_end, "c", false));
  EXPECT_STREQ(at_end, "c");
}

TEST(FileNames, Extensions) {
  // This lookup does not stop at a directory separator, while replacing an extension looks only at
  // the last component.
  EXPECT_EQ(file_extension("dir.v2\\a"), "v2\\a") << "the whole name is searched";
  EXPECT_EQ(file_extension("a"), "");
  std::string lib = "math.";
  ensure_extension(lib, "lib");
  EXPECT_EQ(lib, "math.lib");
  EXPECT_EQ(replace_extension("src\\a.cpp", "obj"), "src\\a.obj");
  EXPECT_EQ(replace_extension("../src/main", "obj"), "../src/main.obj")
      << "a dot in a directory is no extension";
  EXPECT_EQ(strip_extension("x.y/a.b.c"), "x.y/a.b");
}

TEST(Text, CaseIsFoldedForAToZOnly) {
  EXPECT_TRUE(equal_ignoring_case("Tavi.INI", "tAVI.ini"));
  // The second bytes, 0x89 and 0xa9, are 32 apart, just like upper and lower case in ASCII.
  EXPECT_FALSE(equal_ignoring_case("caf\xc3\x89", "caf\xc3\xa9")) << "bytes from 128 up are not letters";
  EXPECT_FALSE(equal_ignoring_case("[", "{")) << "only A to Z fold, not the bytes 32 apart";
  EXPECT_FALSE(equal_ignoring_case("abc", "ab"));
  EXPECT_TRUE(starts_with_ignoring_case("%B.d", "%b"));
  EXPECT_FALSE(starts_with_ignoring_case("%", "%b"));
  std::string name = "C:\\ZCPS1\\ZcSat.EXE\xc3\x89";
  to_lower_ascii(name);
  EXPECT_EQ(name, "c:\\zcps1\\zcsat.exe\xc3\x89");
}

TEST(Text, OnlyACarriageReturnBeforeALineFeedIsDropped) {
  // Only one carriage return goes for each line feed, so \r\r\n becomes \r\n, and a lone one
  // stays, even at the end.
  EXPECT_EQ(without_cr_before_lf("a\r\nb\rc\r\r\n\r"), "a\nb\rc\r\n\r");
}

}  // namespace
}  // namespace hcdrv
