// Literal loads and pools: ldr Rd,=expr in both instruction sets (a move when
// one fits, else a pool word shared by loads of the same expression), ltorg,
// the pools placed after the source pass (per section), and the loads the
// second pass finds too far from their pool.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "code_store.h"
#include "output_run.h"

namespace pkt::test {
namespace {

Bytes words(std::initializer_list<std::uint32_t> values) {
  Bytes bytes;
  for (std::uint32_t v : values) {
    const Bytes w = le32(v);
    bytes.insert(bytes.end(), w.begin(), w.end());
  }
  return bytes;
}

Bytes halves(std::initializer_list<std::uint16_t> values) {
  Bytes bytes;
  for (std::uint16_t v : values) {
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  return bytes;
}

Bytes zeros(std::size_t n) { return Bytes(n, 0); }

constexpr std::uint16_t Nop = 0x46C0;

// Assembles source into a pure binary image (/p).
Output assemble_image(const std::string& source) {
  TempDir dir;
  return assemble_to(dir, source, {"/p"}, "out", "out.bin");
}

struct LiteralCase {
  const char* what;
  std::string source;
  Bytes image;
};

void PrintTo(const LiteralCase& c, std::ostream* os) { *os << c.what; }

class LiteralImages : public ::testing::TestWithParam<LiteralCase> {};
TEST_P(LiteralImages, HaveTheHandDerivedBytes) {
  const LiteralCase& c = GetParam();
  Output r = assemble_image(c.source);
  EXPECT_EQ(r.run.output, "");
  EXPECT_EQ(r.bytes, c.image);
}

const LiteralCase ImageCases[] = {
    {"ARM: mov, mvn, then words after the last statement; the condition and b stay",
     " ldr r0,=$FF000000\n ldr r0,=$FFFFFF00\n ldr r0,=$12345678\n ldreq r1,=$12345678\n ldrb "
     "r2,=$ABCDEF01\n",
     words({0xE3A004FF, 0xE3E000FF, 0xE59F0004, 0x059F1000, 0xE5DF2000, 0x12345678, 0xABCDEF01})},
    // The ltorg word at 8 serves the loads before it and those after it that
    // reach it (4092 bytes back at most); the load at 4096 makes a new word.
    {"ARM: one word before and after an ltorg, a new one beyond reach",
     " ldr r0,=lab\n ldr r1,=lab\n ltorg\n ldr r2,=lab\n dsb 4076\n ldr r3,=lab\n ldr r4,=lab\nlab nop\n",
     cat({words({0xE59F0000, 0xE51F1004, 0x1004, 0xE51F200C}), zeros(4076),
          words({0xE51F3FFC, 0xE59F4000, 0xE1A00000, 0x1004})})},
    {"Thumb: mov up to 255, a word shared until the ltorg, none reused after it",
     " code16\n ldr r0,=200\n ldr r1,=-1\n ldr r2,=-1\n ltorg\n ldr r3,=-1\n",
     cat({halves({0x20C8, 0x4901, 0x4A00, 0}), words({0xFFFFFFFF}), halves({0x4B00, 0}),
          words({0xFFFFFFFF})})},
    {"an ltorg label moves with the padding; the last statement's label does not",
     " code16\n ldr r0,=-1\npool ltorg\n ldr r1,=-2\n dcd pool,last\nlast dcb 1\n",
     cat({halves({0x4800, 0}),
          words({0xFFFFFFFF}),
          halves({0x4903, 0}),
          words({4, 20}),
          {1, 0, 0, 0},
          words({0xFFFFFFFE})})},
    {"nothing pending: no padding after the last statement", " dcb 1\n", {1}},
    // code_a is laid out first, code_b after it.
    {"a word of each section placed in that section: code_b's by its ltorg, code_a's at its end",
     " section code_a\n ldr r0,=$11111111\n nop\n section code_b\n ldr r1,=$22222222\n ltorg\n nop\n",
     words({0xE59F0000, 0xE1A00000, 0x11111111, 0xE51F1004, 0x22222222, 0xE1A00000})},
    {"Thumb words in two sections, each aligned in its own",
     " section code_a\n code16\n ldr r0,=-1\n section code_b\n ldr r1,=-2\n nop\n nop\n",
     cat({halves({0x4800, 0}), words({0xFFFFFFFF}), halves({0x4901, Nop, Nop, 0}), words({0xFFFFFFFE})})},
};
INSTANTIATE_TEST_SUITE_P(Pools, LiteralImages, ::testing::ValuesIn(ImageCases));

TEST(LiteralLoads, FormsWithoutALiteral) {
  SourceRun r = assemble_source(
      " ldrh r0,=1\n str r0,=1\n ldr r0,=1 x\n ldr r0,=\n ldrt r0,=$12345678\n code16\n ldrb r0,=1\n"
      " ldrh r0,=1\n str r0,=1\n ldr r0,=1,2\n");
  EXPECT_EQ(r.errors, (Lines{"1: Illegal addressing mode", "2: Illegal addressing mode",
                             "3: Unexpected characters at end of line", "4: Unexpected end of line",
                             "5: Translate output mode not available with pre-indexing",
                             "7: Illegal addressing mode", "8: Illegal addressing mode",
                             "9: Illegal addressing mode", "10: Illegal addressing mode"}));
}

// A load whose pool lies beyond its reach fails at its own line in the second
// pass, and no image is left behind.
// The search of placed words ends where no older pool reaches back to the load;
// a pool placed at a higher address before an org moved back still counts.
TEST(LiteralLoads, AWordPlacedAheadBeforeAnOrgBackIsShared) {
  Output r = assemble_image(
      " org $1000\n dcd 0\n org $3000\n ldr r0,=$12345678\n ltorg\n org $1004\n ldr r1,=$0BADF00D\n ltorg\n"
      " org $2100\n ldr r2,=$12345678\n");
  EXPECT_EQ(r.run.output, "");
  ASSERT_EQ(r.bytes.size(), 0x2008u);
  EXPECT_EQ(Bytes(r.bytes.begin() + 0x1100, r.bytes.begin() + 0x1108), words({0xE59F2EFC, 0}));
}

// Two placed words of the same expression in reach (one behind the load, one
// ahead of it after an org back): the newer one is shared.
TEST(LiteralLoads, TheNewestWordInReachIsShared) {
  Output r = assemble_image(
      " org $1000\n ldr r0,=$12345678\n ltorg\n org $2800\n ldr r1,=$12345678\n ltorg\n"
      " org $1c00\n ldr r2,=$12345678\n");
  EXPECT_EQ(r.run.output, "");
  ASSERT_EQ(r.bytes.size(), 0x1808u);
  EXPECT_EQ(Bytes(r.bytes.begin(), r.bytes.begin() + 8), words({0xE51F0004, 0x12345678}));
  EXPECT_EQ(Bytes(r.bytes.begin() + 0x1800, r.bytes.end()), words({0xE51F1004, 0x12345678}))
      << "the word behind is out of reach";
  EXPECT_EQ(Bytes(r.bytes.begin() + 0xC00, r.bytes.begin() + 0xC04), words({0xE59F2BFC}))
      << "+3068 to the newer word, not -3076 to the older";
}

TEST(LiteralLoads, APoolOutOfReachFailsTheLoad) {
  Output arm = assemble_image(" ldr r0,=$12345678\n dsb 5000\n");
  EXPECT_NE(arm.run.output.find("(1) : Error : Operand value (4996) must be in range 0 to 4095"),
            std::string::npos)
      << arm.run.output;
  EXPECT_FALSE(arm.exists);
  Output thumb = assemble_image(" code16\n nop\n ldr r0,=$12345678\n dsb 1100\n");
  EXPECT_NE(thumb.run.output.find("(3) : Error : Illegal value (1100)"), std::string::npos)
      << thumb.run.output;
  EXPECT_FALSE(thumb.exists);
}

// With source-level debug information the switch back to a section for its
// words after the source pass ends the debug block first, as a section
// directive does.
TEST(LiteralSections, TheSwitchAfterTheSourcePassEndsTheDebugBlock) {
  SourceRun r = assemble_source(" section code_a\n ldr r0,=$11111111\n section code_b\n nop\n", {"/zd"});
  EXPECT_EQ(r.errors, Lines{});
  std::vector<std::uint8_t> codes;
  std::uint32_t location = 0;
  for (const Record& rec : run_records()) {
    codes.push_back(rec.code);
    if (rec.code == RecSectionSwitch) location = rec.value;
  }
  ASSERT_GE(codes.size(), 5u);
  // ... debug block end, switch to code_a at 4, its word, the pass's debug block end, end.
  EXPECT_EQ(
      std::vector<std::uint8_t>(codes.end() - 5, codes.end()),
      (std::vector<std::uint8_t>{RecDebugBlockEnd, RecSectionSwitch,
                                 static_cast<std::uint8_t>(PatchType::Word), RecDebugBlockEnd, RecEnd}));
  EXPECT_EQ(location, 4u);
}

}  // namespace
}  // namespace pkt::test
