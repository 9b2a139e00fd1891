// The layout after the source pass, in whole runs: best-fit assignment of '?'
// sections, end-addressed groups, ungrouped sections at the base org, groups
// with their overlays, fill padding, run addresses, the overlap warning, and
// the layout errors that still let the second pass run.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "output_run.h"
#include "sections/sections.h"
#include "source_run.h"
#include "symbols/section_names.h"

namespace pkt {
namespace {

using namespace test;

// Assembles to a vxe file; the section and group records stay for the checks.
Output laid_out(const TempDir& dir, const std::string& source) {
  Output out = assemble_to(dir, source, {}, "out", "out.vxe");
  EXPECT_EQ(out.run.status, 0) << out.run.output;
  return out;
}

const Section& section(const char* name) {
  static const Section none;
  const Section* s = section_of_symbol(symbol_named(name));
  EXPECT_TRUE(s) << name;
  return s ? *s : none;
}

const Group& group(const char* name) {
  static const Group none;
  const Group* g = group_of_symbol(symbol_named(name));
  EXPECT_TRUE(g) << name;
  return g ? *g : none;
}

TEST(Layout, UngroupedSectionsAtTheBaseOrgThenGroupsInDefinitionOrder) {
  TempDir dir;
  laid_out(dir,
           " org $8000\nlate group\nearly group\n section e,early\n dcb 1\n section l,late\n dcb 2,3\n"
           " sectionb loose\n dcb 4\n section w\n dcb 5\n");
  EXPECT_EQ(section("loose").org, 0x8000u);
  EXPECT_EQ(section("w").org, 0x8004u);  // word aligned after the byte section
  EXPECT_EQ(group("late").org, 0x8005);
  EXPECT_EQ(section("l").org, 0x8008u);
  EXPECT_EQ(group("late").end, 0x800Au);
  EXPECT_EQ(group("early").org, 0x800A);
  EXPECT_EQ(section("e").org, 0x800Cu);
}

// Each sized group takes, while room is left, the '?' section that leaves the
// least room, the first one on a tie.
TEST(Layout, QuestionMarkSectionsGoWhereTheyFitBest) {
  TempDir dir;
  Output out = assemble_to(dir,
                           "g1 group size(100)\ng2 group size(60)\n"
                           " sectionb a,?\n dsb 50\n sectionb b,?\n dsb 40\n sectionb c,?\n dsb 60\n"
                           " sectionb d,?\n dsb 10\n sectionb e,?\n dsb 10\n",
                           {}, "out", "out.vxe");
  EXPECT_EQ(section("c").group, &group("g1"));
  EXPECT_EQ(section("b").group, &group("g1"));
  EXPECT_EQ(section("a").group, &group("g2"));
  EXPECT_EQ(section("d").group, &group("g2"));
  EXPECT_EQ(section("c").org, section("b").org + 40);  // section order within the group
  EXPECT_NE(out.run.output.find("Could not find room for section e"), std::string::npos) << out.run.output;
}

// Best fit: 100 fits a group of 128, which leaves 28: nothing else fits.
// The errors are counted, the second pass still runs (its own error shows it)
// and the output is deleted.
TEST(Layout, SectionsThatFindNoRoomAreErrorsAndTheSecondPassStillRuns) {
  TempDir dir;
  Output out = assemble_to(dir,
                           "g group size(128)\n section s1,?\n dsb 100\n section s2,?\n dsb 60\n"
                           " section s3,?\n dsb 30\n dcb x\nx equ 300\n",
                           {}, "out", "out.vxe");
  EXPECT_EQ(out.run.status, 3);
  const std::string& text = out.run.output;
  const auto s2 = text.find("Could not find room for section s2");
  const auto s3 = text.find("Could not find room for section s3");
  const auto pass2 = text.find("(8) : Error : Illegal value (300)");
  EXPECT_TRUE(s2 < s3 && s3 < pass2 && pass2 != std::string::npos) << text;
  EXPECT_EQ(text.find("pass 2 aborted"), std::string::npos) << text;
  EXPECT_FALSE(out.exists);
}

TEST(Layout, GroupTooLargeIsAnErrorAndTheOutputIsDeleted) {
  TempDir dir;
  Output out = assemble_to(dir, "g group size(4)\n section s,g\n dcd 1,2\n", {}, "out", "out.vxe");
  EXPECT_EQ(out.run.status, 3);
  EXPECT_NE(out.run.output.find("Error : Group 'g' is too large (8 bytes)"), std::string::npos)
      << out.run.output;
  EXPECT_FALSE(out.exists);
}

TEST(Layout, EndAddressedGroupEndsThere) {
  TempDir dir;
  laid_out(dir, " org $1000\ng group end($10000)\n sectionb s,g\n dsb $100\n");
  EXPECT_EQ(group("g").org, 0xFF01);
  EXPECT_EQ(group("g").end, 0x10001u);
  EXPECT_EQ(section("s").org, 0xFF01u);
}

// Overlays start where the group they overlay starts; the next group follows
// the largest of them; a family does not warn about its own overlaps.
TEST(Layout, OverlaysShareTheirStart) {
  TempDir dir;
  Output out = laid_out(dir,
                        " org $8000\na group\nb group over(a)\nc group over(b)\nd group\n"
                        " section sa,a\n dsb $80\n section sbb,b\n dsb $40\n section sc,c\n dsb $100\n"
                        " section sd,d\n dsb 1\n");
  for (const char* name : {"a", "b", "c"}) EXPECT_EQ(group(name).org, 0x8000) << name;
  EXPECT_EQ(group("c").family, group("a").index);
  EXPECT_EQ(group("d").org, 0x8100);
  EXPECT_EQ(out.run.output.find("overlaps"), std::string::npos) << out.run.output;
}

TEST(Layout, FillPadsTheGroupToItsSize) {
  TempDir dir;
  Output out = assemble_to(dir,
                           "g group size(16,$FF)\nh group\n section s,g\n dcb 1,2,3,4,5,6,7,8,9,10\n"
                           " section t,h\n dcb $AA\n",
                           {"/p"}, "out", "out.bin");
  EXPECT_EQ(out.bytes, cat({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, Bytes(6, 0xFF), {0xAA}}));
  EXPECT_EQ(group("g").end, 16u);
}

// A bss group is padded in the layout but writes nothing.
TEST(Layout, FillOfABssGroupWritesNothing) {
  TempDir dir;
  Output out =
      assemble_to(dir, "g group bss,size(8,1)\nh group\n section s,g\n dsb 2\n section t,h\n dcb 9\n", {"/p"},
                  "out", "out.bin");
  EXPECT_EQ(out.run.status, 0) << out.run.output;
  EXPECT_EQ(group("h").org, 8);
  EXPECT_EQ(out.bytes.size(), 9u);
  EXPECT_EQ(out.bytes.back(), 9);
}

// obj(expr) gives a group its run address; obj() continues from the group
// before at the distance of their load addresses. Labels take run addresses,
// bytes lie at load addresses.
TEST(Layout, RunAddresses) {
  TempDir dir;
  Output out = assemble_to(
      dir,
      " org $1000\ng1 group org($1000),obj($8000)\ng2 group obj()\ng3 group\n"
      " section a,g1\nfirst dcd first\n dsb 12\n section b,g2\nsecond dcd second\n"
      " section c,g3\nthird dcd third,group(third),grouporg(g2),sect(b),sectend(b),offset(third)\n",
      {"/p"}, "out", "out.bin");
  EXPECT_EQ(out.run.status, 0) << out.run.output;
  EXPECT_EQ(group("g2").obj, 0x8010);
  EXPECT_EQ(out.bytes, cat({le32(0x8000), Bytes(12, 0), le32(0x8010), le32(0x1014), le32(0x1014),
                            le32(0x1010), le32(0x8010), le32(0x8014), le32(0)}));
}

// An obj left open at the end of the source: the section ends at its real
// location, not at the run address the obj set.
TEST(Layout, ObjOpenAtTheEndOfTheSource) {
  TempDir dir;
  Output out = assemble_to(dir, " org $8000\n section a\n dcd sectend(a)\n obj $200\n dcd 0\n", {"/p"}, "out",
                           "out.bin");
  EXPECT_EQ(out.bytes, cat({le32(0x8008), le32(0)})) << out.run.output;
}

// The address functions may name a section or a group declared further on.
TEST(Layout, AddressFunctionsOfSectionsAndGroupsDeclaredLater) {
  TempDir dir;
  Output out = assemble_to(dir,
                           " org $8000\n section code\n dcd sect(data),group(data),sect(g),offset(there)\n"
                           "g group org($9000)\n section data,g\n dcd 7\nthere\n",
                           {"/p"}, "out", "out.bin");
  ASSERT_EQ(out.bytes.size(), 0x1004u) << out.run.output;
  EXPECT_EQ(Bytes(out.bytes.begin(), out.bytes.begin() + 16),
            cat({le32(0x9000), le32(0x9000), le32(0x9000), le32(4)}));
}

// A label in a section of no group has no group address.
TEST(Layout, GroupOfALabelWithoutAGroupIsAnError) {
  SourceRun r = assemble_source(" section s\nlab dcd group(lab)\n dcd offset(lab)\n");
  EXPECT_EQ(r.errors, (Lines{"2: group's parameter must be a defined name",
                             "3: offset's parameter must be a defined name"}));
}

// A group placed by org(...) after the first, with /p: the file offset is the
// distance from the base org.
TEST(Layout, BinaryImagePlacesASecondGroupAtItsOrg) {
  TempDir dir;
  Output out = assemble_to(dir,
                           " org $8000\ng1 group\ng2 group org($9000)\n section a,g1\n dsb $10\n"
                           " section b,g2\n dcb $5A\n",
                           {"/p"}, "out", "out.bin");
  ASSERT_EQ(out.bytes.size(), 0x1001u);
  EXPECT_EQ(out.bytes[0x1000], 0x5A);
}

TEST(Layout, GroupBelowTheBaseOrgIsFatalWithBinaryOutput) {
  TempDir dir;
  Output out =
      assemble_to(dir, " org $8000\ng group org($7000)\n section s,g\n dcb 1\n", {"/p"}, "out", "out.bin");
  EXPECT_EQ(out.run.status, 3);
  EXPECT_NE(out.run.output.find("Error : Attempt to seek before start of file"), std::string::npos)
      << out.run.output;
  EXPECT_FALSE(out.exists);
}

TEST(Layout, OverlappingGroupsWarnOnceEarlierGroupFirst) {
  TempDir dir;
  Output out = laid_out(dir,
                        "x group org($8000)\ny group org($8010)\nz group over(x)\n"
                        " section sx,x\n dsb $20\n section sy,y\n dsb 4\n section sz,z\n dsb $20\n");
  const std::string& text = out.run.output;
  const auto xy = text.find("Warning : Group 'x' overlaps group 'y'\n");
  const auto yz = text.find("Warning : Group 'y' overlaps group 'z'\n");
  EXPECT_TRUE(xy < yz && yz != std::string::npos) << text;
  int warnings = 0;
  for (auto at = text.find("overlaps"); at != std::string::npos; at = text.find("overlaps", at + 1))
    ++warnings;
  EXPECT_EQ(warnings, 2) << text;
}

}  // namespace
}  // namespace pkt
