// ARM instruction-set facts without assembler state: condition codes, the
// rotated-immediate search and the adrl pair split in their chosen order, and
// the second-pass rules of the ARM patch types.
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "isa/conditions.h"
#include "isa/patch_rules.h"
#include "isa/patch_types.h"
#include "isa/rotated_immediate.h"

namespace pkt {
namespace {

// Each condition is looked up by its two letters and must give its four-bit code. hs and lo are
// second spellings of cs and cc, so they share codes 2 and 3.
TEST(ArmConditions, EveryCodeWithItsAliasesAndNothingElse) {
  // A name's position is the code expected for it, so reordering this array changes what is
  // tested.
  const char* names[] = {"eq", "ne", "cs", "cc", "mi", "pl", "vs", "vc",
                         "hi", "ls", "ge", "lt", "gt", "le", "al", "nv"};
  for (int code = 0; code < 16; ++code) EXPECT_EQ(condition_code(names[code][0], names[code][1]), code);
  EXPECT_EQ(condition_code('h', 's'), 2);
  EXPECT_EQ(condition_code('l', 'o'), 3);
  // Rejection is by -1. Upper or mixed case, swapped letters and a single letter padded with a
  // blank or NUL must not match, nor may the block-transfer suffixes ia and fd.
  for (const char* other : {"EQ", "eQ", "qe", "s ", "b\0", "ia", "fd"})
    EXPECT_EQ(condition_code(other[0], other[1]), -1) << other;
}

// An operand is imm8 rotated right by twice the rotation, and a value may have several such forms.
// 0x100 is 1 with rotation 12, but also 4 with 13, 0x10 with 14 and 0x40 with 15; the table pins
// the first of these.
TEST(RotatedImmediate, TheSmallestRotationWins) {
  struct Case {
    std::uint32_t value, imm8, rotation;
  } cases[] = {
      {0, 0, 0},          {0xFF, 0xFF, 0},       {0x3FC, 0xFF, 15},     {0x104, 0x41, 15},
      {0x100, 1, 12},     {0xFF000000, 0xFF, 4}, {0xF000000F, 0xFF, 2}, {0xC0000003, 0x0F, 1},
      {0x80000000, 2, 1}, {0x00AB0000, 0xAB, 8},
  };
  for (const Case& c : cases) {
    auto imm = encode_rotated_immediate(c.value);
    ASSERT_TRUE(imm) << std::hex << c.value;
    EXPECT_EQ(imm->imm8, c.imm8) << std::hex << c.value;
    EXPECT_EQ(imm->rotation, c.rotation) << std::hex << c.value;
    // Decoding the result must give the input back, which ties the two fields to the value
    // independently of the expected columns.
    EXPECT_EQ(imm->value(), c.value);
  }
  // None of these has its set bits within one eight-bit window at an even rotation. 0x101, for
  // example, needs nine bits.
  for (std::uint32_t v : {0x101u, 0xFFFFFFFFu, 0x1FEu + 0x10000u, 0x12345678u})
    EXPECT_FALSE(encode_rotated_immediate(v)) << std::hex << v;
}

// Zero is tried as the first part before anything else, so 0x40 becomes 0 plus 0x40. For
// 0x0FF00FF0 the low byte 0xF0 would leave 0x0FF00F00, which is not encodable; the split is
// therefore 0xFF at rotation 6 (0x0FF00000) plus 0xFF at rotation 14 (0xFF0).
TEST(RotatedImmediate, PairSplitTakesTheFirstPartInSearchOrder) {
  // Operand-2 fields (rotation << 8 | imm8) of both parts.
  struct Case {
    std::uint32_t value, first, second;
  } cases[] = {
      {0x40, 0x000, 0x040},        // representable: 0 first
      {0xFFFC, 0x0FC, 0xCFF},      // 0xFC, then 0xFF00
      {0x101, 0x001, 0xC01},       // 1, then 0x100
      {0x0FF00FF0, 0x6FF, 0xEFF},  // no unrotated first part works
  };
  for (const Case& c : cases) {
    auto pair = split_rotated_pair(c.value);
    ASSERT_TRUE(pair) << std::hex << c.value;
    EXPECT_EQ(pair->first.field(), c.first) << std::hex << c.value;
    EXPECT_EQ(pair->second.field(), c.second) << std::hex << c.value;
    EXPECT_EQ(pair->first.value() + pair->second.value(), c.value);
  }
  // When no two rotated bytes add up to the value, the split reports failure through an empty
  // result.
  EXPECT_FALSE(split_rotated_pair(0x12345678));
}

// One second-pass rule applied to the instruction(s) stored in the source pass.
struct RuleCase {
  PatchType type;
  // Rules for a single instruction list one word here. The second is then zero in both stored and
  // patched, so a rule that wrote beyond its own word would be noticed.
  std::uint32_t stored[2];
  std::int32_t value;
  std::uint32_t patched[2];       // the words after the rule (unchanged on a fault)
  // Null means that the rule must succeed.
  const char* message = nullptr;  // the fault, with its argument
  std::int32_t arg = 0;
};

// Values are ORed into words whose field bits start out clear. Offsets and adr keep the magnitude
// in the field and the sign in other bits: offset 4 turns 0xE511 into 0xE591 by setting bit 23,
// while -4095 leaves that bit clear and stores 0xFFF. An eight-bit offset is split into nibbles,
// so 0x1F gives 1 in bits 8 to 11 and F in bits 0 to 3.
TEST(ArmPatchRules, FieldsAreORedInOrTheFaultIsReported) {
  constexpr const char* Represent = "Operand value %l cannot be represented";
  constexpr const char* Range4095 = "Operand value (%l) must be in range 0 to 4095";
  constexpr const char* Range255 = "Operand value (%l) must be in range 0 to 255";
  constexpr const char* Illegal = "Illegal value (%l)";
  // Out-of-range offsets report the magnitude, so -5000 gives 5000, whereas branches report the
  // signed value. A branch field holds a signed 24-bit number, which puts its limits at -8388608
  // and 8388607. For adrl, -0x10001 becomes two SUBs, of 1 and of 0x10000 (field 0x801).
  const RuleCase cases[] = {
      {PatchType::ArmImmediate, {0xE3A00000}, 0x3FC, {0xE3A00FFF}},
      {PatchType::ArmImmediate, {0xE3A00000}, 0x101, {0xE3A00000}, Represent, 257},
      {PatchType::ArmOffset12, {0xE5110000}, 4, {0xE5910004}},
      {PatchType::ArmOffset12, {0xE5110000}, -4095, {0xE5110FFF}},
      {PatchType::ArmOffset12, {0xE5110000}, 4096, {0xE5110000}, Range4095, 4096},
      {PatchType::ArmOffset12, {0xE5110000}, -5000, {0xE5110000}, Range4095, 5000},
      {PatchType::ArmOffset8, {0xE15100B0}, 0x1F, {0xE1D101BF}},
      {PatchType::ArmOffset8, {0xE15100B0}, -3, {0xE15100B3}},
      {PatchType::ArmOffset8, {0xE15100B0}, 256, {0xE15100B0}, Range255, 256},
      {PatchType::ArmBranch, {0xEA000000}, -3, {0xEAFFFFFD}},
      {PatchType::ArmBranch, {0xEB000000}, 8388607, {0xEB7FFFFF}},
      {PatchType::ArmBranch, {0xEA000000}, 8388608, {0xEA000000}, Illegal, 8388608},
      {PatchType::ArmBranch, {0xEA000000}, -8388609, {0xEA000000}, Illegal, -8388609},
      {PatchType::Unsigned24, {0xEF000000}, 0x123456, {0xEF123456}},
      {PatchType::Unsigned24, {0xEF000000}, -1, {0xEF000000}, Illegal, -1},
      {PatchType::UnsignedByte, {0xED9F2100}, 3, {0xED9F2103}},
      {PatchType::UnsignedByte, {0xED9F2100}, 256, {0xED9F2100}, Illegal, 256},
      {PatchType::ArmAdr, {0xE20F0000}, -16, {0xE24F0010}},
      {PatchType::ArmAdr, {0xE20F0000}, 0x3FC, {0xE28F0FFF}},
      {PatchType::ArmAdr, {0xE20F0000}, 0x101, {0xE20F0000}, Represent, 257},
      // adrl: always the pair, ADD before SUB.
      {PatchType::ArmAdrl, {0xE20F0000, 0xE2000000}, 8, {0xE28F0000, 0xE2800008}},
      {PatchType::ArmAdrl, {0xE20F0000, 0xE2000000}, 0xFFFC, {0xE28F00FC, 0xE2800CFF}},
      {PatchType::ArmAdrl, {0xE20F0000, 0xE2000000}, -24, {0xE24F0000, 0xE2400018}},
      {PatchType::ArmAdrl, {0xE20F0000, 0xE2000000}, -0x10001, {0xE24F0001, 0xE2400801}},
      {PatchType::ArmAdrl,
       {0xE20F0000, 0xE2000000},
       0x12345678,
       {0xE20F0000, 0xE2000000},
       Represent,
       0x12345678},
  };
  for (const RuleCase& c : cases) {
    std::uint8_t bytes[8];
    std::memcpy(bytes, c.stored, sizeof bytes);  // little-endian host
    const PatchOutcome out = apply_patch(static_cast<std::uint8_t>(c.type), bytes, c.value);
    const std::string what = std::to_string(static_cast<int>(c.type)) + " with " + std::to_string(c.value);
    // EXPECT_STREQ treats two null pointers as equal, so this line also checks that the successful
    // cases report no fault.
    EXPECT_STREQ(out.message, c.message) << what;
    if (c.message) {
      EXPECT_EQ(out.arg, c.arg) << what;
    }
    std::uint32_t words[2];
    std::memcpy(words, bytes, sizeof words);
    // Both words are compared after a fault too, so a rule must decide that the value fits before
    // it changes anything, including the first half of an adrl pair.
    EXPECT_EQ(words[0], c.patched[0]) << what;
    EXPECT_EQ(words[1], c.patched[1]) << what;
  }
}

}  // namespace
}  // namespace pkt
