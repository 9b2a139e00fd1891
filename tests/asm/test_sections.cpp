// The section directives in whole runs: where code lands after section,
// sectionb/w/d, the labelled form, pushs/pops and obj/objend, the rules about
// code before the first section and with no section current, and every message.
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

// The /p image of a source (the image starts at the base org).
Bytes image_of(const std::string& source) {
  TempDir dir;
  Output out = assemble_to(dir, source, {"/p"}, "out", "out.bin");
  EXPECT_EQ(out.run.status, 0) << out.run.output;
  return out.bytes;
}

TEST(SectionDirective, Messages) {
  const SourceCase cases[] = {
      {"code before the first section",
       " dcb 1,2,3\n section code\n",
       {},
       {"2: Code generated before first section directive"}},
      {"a reservation before it",
       " dsb 300\n section code\n",
       {},
       {"2: Code generated before first section directive"}},
      {"org and labels are not code", " org $8000\nstart\n section code\n dcb 1\n", {}, {}},
      {"org after a section",
       " section code\n org $9000\n",
       {},
       {"2: Org cannot be used after section directive"}},
      {"names",
       " section code\n section 1x\n section d,1\n section d,nog\nlab dcb 0\n section lab\n",
       {},
       {"2: Illegal section name", "3: Illegal group name", "4: 'nog' is not a group",
        "6: 'lab' is not a section"}},
      {"another group",
       "g1 group\ng2 group\n section code,g1\n section code,g2\n section code,?\n section code\n section "
       "code,g1\n",
       {},
       {"4: Section was previously in a different group", "5: Section was previously in a different group"}},
      {"a '?' section keeps '?'", "g group size(8)\n section s,?\n section s,?\n section s\n", {}, {}},
      {"labelled form on an existing name",
       "code section\ncode section\n",
       {},
       {"2: Label 'code' multiply defined"}},
      {"empty section stack", " pushs\n pops\n pops\n", {}, {"3: Section stack is empty"}},
  };
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.what);
    expect_source_case(c);
  }
}

TEST(SectionDirective, TooManyDifferentSections) {
  std::string source;
  for (int i = 0; i <= static_cast<int>(MaxSections); ++i) source += " section s" + std::to_string(i) + "\n";
  SourceRun r = assemble_source(source);
  EXPECT_EQ(r.errors, Lines{"1025: Too many different sections"});
}

// Each section has its own location counter; entering one pads it for the
// larger of its class and the statement's (b none, w even, d a multiple of 4).
TEST(SectionDirective, SectionsKeepTheirLocationsAndArePaddedForTheirClass) {
  EXPECT_EQ(image_of(" sectionb code\n dcb 1,2,3,4,5\n sectionw code\n dcb 6\n section code\n dcb 7\n"),
            (Bytes{1, 2, 3, 4, 5, 0, 6, 0, 7}));
  EXPECT_EQ(image_of(" sectionb a\n dcb 1,2,3\n sectionb b\n dcb 4\n sectionb a\n dcb 5\n"),
            (Bytes{1, 2, 3, 5, 4}));
  // The class stays the largest seen: 'sectionb' re-entering a word section still pads.
  EXPECT_EQ(image_of(" section a\n dcb 1\n sectionb a\n dcb 2\n"), (Bytes{1, 0, 0, 0, 2}));
}

TEST(SectionDirective, LabelledFormMakesAGroupNamedAfterTheSection) {
  TempDir dir;
  Output out = assemble_to(dir, "code sectionb org($8000),size(4,$EE)\n dcb 1\n", {}, "out", "out.vxe");
  ASSERT_EQ(out.run.status, 0) << out.run.output;
  const Section* code = section_of_symbol(symbol_named("code"));
  const Group* group = group_of_symbol(symbol_named("~code"));
  ASSERT_TRUE(code && group);
  EXPECT_EQ(code->group, group);
  EXPECT_EQ(code->align_class, AlignByte);
  EXPECT_EQ(group->org, 0x8000);
  EXPECT_EQ(out.bytes, cat({VxeStart, {0}, load(0x8000, {1}), load(0x8001, {0xEE, 0xEE, 0xEE}), {0}}));
}

TEST(SectionDirective, PopsReturnsToTheSavedSection) {
  EXPECT_EQ(image_of(" sectionb a\n dcb 1\n pushs\n sectionb b\n dcb 2\n pops\n dcb 3\n"), (Bytes{1, 3, 2}));
  // A word section is padded again on return.
  EXPECT_EQ(image_of(" section a\n pushs\n sectionb b\n dcb 9\n pops\n dcb 1\n section a\n"),
            (Bytes{1, 0, 0, 0, 9}));
}

// With sections in use but none current (pops back to what pushs saved before
// the first section), a label or code has no section to lie in.
TEST(SectionDirective, NoCurrentSectionRefusesLabelsAndCode) {
  SourceRun r = assemble_source(
      " pushs\n section code\n pops\nlab dcd 2\n nop\nvalue equ 5\n dsb 400\n section code\n");
  EXPECT_EQ(r.errors,
            (Lines{"4: Label 'lab' defined outside any section", "4: Code generated outside any section",
                   "5: Code generated outside any section", "7: Code generated outside any section"}));
}

// obj: the code after it is stored where it would have been but assembled for
// another address; objend goes back to the real position plus what was made.
TEST(SectionDirective, ObjAssemblesForAnotherAddress) {
  EXPECT_EQ(image_of(" org $8000\n dcb 1\n obj $100\nthere dcd there\n objend\nback dcd back\n objend\nnext "
                     "dcb next-back\n"),
            cat({{1}, le32(0x100), {0, 0, 0}, le32(0x8008), {4}}));
}

}  // namespace
}  // namespace pkt
