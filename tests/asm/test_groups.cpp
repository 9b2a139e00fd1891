// The group directive in whole runs: its attributes and messages, group output
// files, bss groups and the word attribute.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "output_run.h"
#include "sections/sections.h"
#include "source_run.h"
#include "symbols/section_names.h"
#include "symbols/symbol_table.h"

namespace pkt {
namespace {

using namespace test;

TEST(GroupDirective, Messages) {
  const SourceCase cases[] = {
      {"label",
       " group bss\nlab dcb 0\nlab group\n",
       {},
       {"1: Statement must have a label", "3: Label 'lab' multiply defined"}},
      {"attributes",
       "a group foo\nb group org\nc group bss junk\nd group bss,\ne group BSS,Word,SIZE(4)\n",
       {},
       {"1: Unrecognised attribute in group directive", "2: Unrecognised attribute in group directive",
        "3: Unrecognised attribute in group directive"}},
      {"values must evaluate",
       "a group org(later)\nb group size(1\nlater equ 1\n",
       {},
       {"1: Expression must evaluate", "2: Missing ')' after function parameter(s)"}},
      {"obj() needs a previous run address",
       "a group obj()\nb group\nc group obj()\nd group obj($100)\ne group obj()\nf group obj()\n",
       {},
       {"1: Previous group was not obj'd", "3: Previous group was not obj'd"}},
      {"overlays",
       "a group over(b)\nb group\nlab dcb 0\nc group over(lab)\nd group over(b)\n",
       {},
       {"1: Overlay must specify a previously defined group name",
        "4: Overlay must specify a previously defined group name"}},
      {"file names",
       "a group file(out.bin)\nb group file('out.bin'\n",
       {},
       {"1: File name must be quoted", "2: Missing ')' after file name"}},
  };
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.what);
    expect_source_case(c);
  }
}

TEST(GroupDirective, OrgAnywhereOnlyWithoutAnOutputFile) {
  TempDir dir;
  Output out = assemble_to(dir, "a group org(?,1,2)\n", {}, "out", "out.vxe");
  EXPECT_NE(out.run.output.find("(1) : Error : Org ? can only be used when downloading output"),
            std::string::npos)
      << out.run.output;
}

// Without an output file, and with linkable output, org(?) is accepted.
TEST(GroupDirective, OrgAnywhereWithoutAnOutputFileOrForTheLinker) {
  EXPECT_EQ(assemble_source("a group org(?)\nb group org(?,1,2)\n").errors, Lines{});
  EXPECT_EQ(assemble_source("a group org(?)\n", {"/l"}).errors, Lines{});
}

TEST(GroupDirective, TooManyDifferentGroups) {
  std::string source;
  for (std::size_t i = 0; i <= MaxGroups; ++i) source += "g" + std::to_string(i) + " group\n";
  EXPECT_EQ(assemble_source(source).errors, Lines{"257: Too many different groups"});
}

TEST(GroupDirective, AttributesAreKept) {
  assemble_source("a group org($100),obj($8000),size(32,$EE),word\nb group over(a),end($2000),bss,bank(3)\n");
  const Group* a = group_of_symbol(symbol_named("a"));
  const Group* b = group_of_symbol(symbol_named("b"));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->flags, GroupOrgGiven | GroupWord);
  EXPECT_EQ(a->obj, 0x8000);
  EXPECT_EQ(a->size_limit, 32u);
  EXPECT_TRUE(a->has_fill);
  EXPECT_EQ(a->fill, 0xEE);
  EXPECT_EQ(b->flags, GroupOverlay | GroupEndGiven | GroupBss);
  EXPECT_EQ(b->family, a->index);
  EXPECT_EQ(b->index, 1);
}

// Labels in a section of a word group carry the word mark.
TEST(GroupDirective, WordGroupMarksItsLabels) {
  assemble_source("w group word\n section s,w\nlab dcb 0\n section t\nother dcb 0\n");
  EXPECT_TRUE(symbol_named("lab")->flags & SymWordGroup);
  EXPECT_FALSE(symbol_named("other")->flags & SymWordGroup);
}

// A file attribute sends its group and the groups after it to a file of their
// own, each byte at its distance from the org of the group that named the file.
TEST(GroupFiles, GroupsWriteTheirBytesToTheirFile) {
  TempDir dir;
  const std::string file = system_name(dir.file("extra.bin"));
  Output out = assemble_to(dir,
                           " org $8000\nmain group\nx group org($A000),file(\"" + file +
                               "\")\ny group org($A008)\n"
                               " section m,main\n dcb 1\n section sx,x\n dcb 2,3\n section sy,y\n dcb 4\n",
                           {"/p"}, "out", "out.bin");
  EXPECT_EQ(out.run.status, 0) << out.run.output;
  EXPECT_EQ(out.bytes, Bytes{1});
  EXPECT_EQ(file_bytes(dir.file("extra.bin")), (Bytes{2, 3, 0, 0, 0, 0, 0, 0, 4}));
}

// Group files are made at their directive: one that cannot be is an error of
// its statement; after errors every file made is deleted.
TEST(GroupFiles, CreationFailuresAndErrorsLeaveNoFile) {
  TempDir dir;
  const std::string bad = system_name(dir.file("missing/extra.bin"));
  const std::string good = system_name(dir.file("extra.bin"));
  Output out =
      assemble_to(dir, "x group file('" + bad + "')\ny group file('" + good + "')\n section s,y\n dcb 300\n",
                  {}, "out", "out.vxe");
  EXPECT_NE(out.run.output.find("(1) : Error : Could not open file '" + bad + "'\n"), std::string::npos)
      << out.run.output;
  EXPECT_NE(out.run.output.find("(1) : Error : Error creating output file"), std::string::npos)
      << out.run.output;
  EXPECT_FALSE(dir.exists("extra.bin"));
  EXPECT_FALSE(out.exists);
}

TEST(GroupFiles, AtMost253) {
  TempDir dir;
  std::string source;
  for (int i = 0; i <= 253; ++i)
    source +=
        "g" + std::to_string(i) + " group file('" + system_name(dir.file("f" + std::to_string(i))) + "')\n";
  SourceRun r = assemble_source_in(dir, source);
  EXPECT_EQ(r.errors, Lines{"254: Too many output files specified"});
}

TEST(GroupFiles, NotMadeForLinkableOutput) {
  TempDir dir;
  SourceRun r =
      assemble_source_in(dir, "x group file('" + system_name(dir.file("extra.bin")) + "')\n", {"/l"});
  EXPECT_EQ(r.errors, Lines{});
  EXPECT_FALSE(dir.exists("extra.bin"));
}

// A bss group is placed like any other but writes nothing; initialised data in
// it is an error of the second pass.
TEST(BssGroups, HoldSpaceOnly) {
  TempDir dir;
  Output out = assemble_to(dir,
                           " org $8000\ncode group\nvars group bss\n section text,code\n dcd counter,table\n"
                           " sectionb ram,vars\ncounter dsb 1\n sectionw ram\ntable dsw 300\n",
                           {"/p"}, "out", "out.bin");
  EXPECT_EQ(out.run.status, 0) << out.run.output;
  EXPECT_EQ(out.bytes, cat({le32(0x8008), le32(0x800A)}));

  // The stored byte is found when the next record is replayed, the fill at its own.
  SourceRun r = assemble_source_in(dir, "vars group bss\n section ram,vars\n dcb 1\n dcbb 400,1\n dsb 4\n");
  EXPECT_EQ(r.errors, (Lines{"4: Initialised data in BSS section", "4: Initialised data in BSS section"}));
}

}  // namespace
}  // namespace pkt
