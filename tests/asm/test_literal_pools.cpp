// Literal loads and pools: ldr Rd,=expr in both instruction sets (a move when
// one fits, else a pool word shared by loads of the same expression), ltorg,
// the pools placed after the source pass (per section), and the loads the
// second pass finds too far from their pool.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "arm/arm_state.h"
#include "arm/instruction_output.h"
#include "arm/literal_pool.h"
#include "code_store.h"
#include "emit/emission.h"
#include "emit/record_reader.h"
#include "output_run.h"
#include "run/assembly_state.h"
#include "sections/sections.h"
#include "symbols/expr.h"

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

// Without a section directive at hand, sections are made and entered as the
// section directives do, and the statements' effects are called directly.
class LiteralSections : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_state();
    start_emission();
  }
  static Section* section() { return add_section(nullptr, nullptr, AlignWord); }
  static void enter(Section* sec) {
    enter_section(sec);
    record_section_switch(sec, sec->location);
  }
  // An ARM load of the literal at the location.
  static void load(const char* value) {
    reset_expr_buffer();
    compile_expr(reinterpret_cast<const std::uint8_t*>(value));
    literal_operand(true);
    emit_arm_word(0);
  }
};

// A's word is placed at A's end after the source pass, with a switch back to
// A; B's was placed by its ltorg.
TEST_F(LiteralSections, EachWordIsPlacedInItsOwnSection) {
  Section* a = section();
  Section* b = section();
  enter(a);
  emit_arm_word(0);
  load("$11111111");
  enter(b);
  load("$22222222");
  dump_pool();
  emit_arm_word(0);
  const std::uint8_t* before = output_position();
  dump_all_pools();
  record_end();

  const LocationState& loc = sections_state().loc;
  EXPECT_EQ(loc.section, a);
  EXPECT_EQ(loc.pc, 12u);
  EXPECT_EQ(b->location, 12u);
  EXPECT_EQ(arm_state().pending, nullptr);
  const LiteralEntry* last = arm_state().placed;
  ASSERT_NE(last, nullptr);
  ASSERT_NE(last->next, nullptr);
  EXPECT_EQ(last->section, a);
  EXPECT_EQ(last->pool_base->value, 8);
  EXPECT_EQ(last->pool_base->aux, a);
  EXPECT_EQ(last->next->section, b);
  EXPECT_EQ(last->next->pool_base->value, 4);

  // After the last statement: the switch to A at its location, then A's word.
  std::vector<std::pair<std::uint8_t, std::uint32_t>> tail;
  RecordReader reader;
  Record rec;
  std::uint8_t unknown = 0;
  while (reader.next(rec, &unknown))
    if (!is_line_record(rec.code) && rec.position >= before) tail.push_back({rec.code, rec.value});
  using Tail = std::vector<std::pair<std::uint8_t, std::uint32_t>>;
  EXPECT_EQ(tail,
            (Tail{{RecSectionSwitch, 8}, {static_cast<std::uint8_t>(PatchType::Word), 0}, {RecEnd, 0}}));
}

}  // namespace
}  // namespace pkt::test
