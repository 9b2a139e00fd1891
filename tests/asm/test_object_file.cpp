// The linkable object file in whole runs, read back record by record: the
// header and section records, patches left to the linker with their object
// expressions, branches, local symbols under /g, a sectioned program with
// exports, imports, fills, reservations, line information and debug records,
// the record buffer's flush, and the messages after which no file is left.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "object_reader.h"
#include "source_run.h"

namespace pkt {
namespace {

using namespace test;

// What one linkable run left behind, copied out so that a test can check it after the directory is
// gone from scope. When no object file was written, records stays empty and kept false, so a
// comparison of records fails plainly instead of reading a missing file.
struct ObjectRun {
  SourceRun run;
  Lines records;
  bool kept = false;
};

// Assembles source with /l into out.obj and reads the object file back.
ObjectRun assemble_object(const std::string& source, std::vector<std::string> switches = {}) {
  // The directory is local to this call, so everything a test needs from the object file has to be
  // read before the return. A test that needs the path of src.s, as the line information tests do,
  // has to make its own directory and call assemble_source_in itself.
  TempDir dir;
  switches.insert(switches.begin(), "/l");
  ObjectRun r;
  // The text after the comma is the object name, given without an extension; under /l the file is
  // looked for as out.obj.
  r.run = assemble_source_in(dir, source, switches, "," + system_name(dir.file("out")));
  r.kept = dir.exists("out.obj");
  if (r.kept) r.records = read_object_file(dir.file("out.obj"));
  return r;
}

// The records after the header and the section definitions.
Lines body(const Lines& records, std::size_t sections) {
  // Two lines are the version and processor records, the rest one line per definition. Groups
  // count as definitions too: a source with one group and two sections passes 3. The min keeps the
  // iterator in range when the run left no file, so the result is an empty list and the comparison
  // fails normally.
  const std::size_t skip = std::min(records.size(), 2 + sections);
  return Lines(records.begin() + static_cast<std::ptrdiff_t>(skip), records.end());
}

// Every complete expected list is built on these two lines through with_start, so a change of the
// header is made here alone.
const Lines Start = {"LNK 2", "processor 6"};

Lines with_start(Lines more) {
  Lines all = Start;
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

// The section gets number 2, not 1: numbers are shared between kinds of object, and 1 shows up as
// the source file's number in the tests that ask for line information.
TEST(ObjectFile, OnlyASectionGivesItsDefinitionAndSwitch) {
  ObjectRun r = assemble_object(" section text\n");
  EXPECT_EQ(r.records, with_start({"section 2 group=0 align=8 text", "switch 2", "end"})) << r.run.output;
}

// The labels lie at 0 and 12, and each patch carries that offset plus the section's base, since
// only the linker knows where the section goes. Backward and forward references must come out
// alike, with the field itself left zero in the code.
TEST(ObjectFile, DataWordsToLabelsOfTheirSectionAddTheSectionBase) {
  ObjectRun r = assemble_object(" section text\nback dcd 0\n dcd back\n dcd fwd\nfwd dcd 0\n");
  EXPECT_EQ(body(r.records, 1), (Lines{"switch 2", "code 16: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
                                       "patch 0x10 @4 (0 + sect#2)", "patch 0x10 @8 (12 + sect#2)", "end"}));
}

// The branch to itself needs no linker: the target is 8 bytes behind the ARM program counter,
// which is -2 words, stored as fe ff ff. The import's field stays zero and its patch does the same
// sum later: the branch is at 4, so 4 + 8 gives the 12 in the expression. The import has number 2
// and the section 3 because xref comes first.
TEST(ObjectFile, BranchesWithinTheSectionAreResolvedAndToImportsLeftToTheLinker) {
  ObjectRun r = assemble_object(" xref ext\n section text\nhere b here\n b ext\n");
  EXPECT_EQ(body(r.records, 1),
            (Lines{"switch 3", "code 8: fe ff ff ea 00 00 00 ea",
                   "patch 0x76 @4 ((sym#2 - (12 + sect#3)) / 4)", "import 2 ext", "end"}));
}

// Compares whole lines, so a record with another section or value does not count as present.
bool has_record(const Lines& records, const std::string& line) {
  return std::find(records.begin(), records.end(), line) != records.end();
}

TEST(ObjectFile, OtherSymbolsOnlyUnderG) {
  // Under opt s+ an equ gives a plain absolute symbol, no equate.
  const char* source = " section a\n section b\n dcd 0,0,0,0\nx dcd 0\nk set 7\ne equ 9\n opt s+\nf equ 3\n";
  // Section b is the second section and so has number 3; four words before x put it at 0x10.
  const std::string x = "local sect=3 value=0x10 x", f = "local sect=65535 value=0x3 f";
  const std::string e = "local sect=0 value=0x9 e", k = "local sect=0 value=0x7 k";
  ObjectRun plain = assemble_object(source);
  // Matching the prefix alone also rules out local-label records, whatever their section and
  // value.
  EXPECT_EQ(std::count_if(plain.records.begin(), plain.records.end(),
                          [](const std::string& l) { return l.rfind("local", 0) == 0; }),
            0);
  ObjectRun g = assemble_object(source, {"/g"});
  EXPECT_TRUE(has_record(g.records, x) && has_record(g.records, f)) << g.run.output;
  EXPECT_FALSE(has_record(g.records, e) || has_record(g.records, k));
  // /w is added to /g here, and only then do the plain equ and the set symbol appear, both with
  // section 0.
  ObjectRun w = assemble_object(source, {"/g", "/w"});
  EXPECT_TRUE(has_record(w.records, e) && has_record(w.records, k));
}

// @here stands between two ordinary labels, one 4-byte instruction after start, and must still be
// written once next has followed it, as a record kind of its own.
TEST(ObjectFile, RetiredLocalLabelsAreLocalLabelRecordsUnderG) {
  ObjectRun r = assemble_object(" opt v+\n section code\nstart nop\n@here nop\nnext nop\n", {"/g"});
  EXPECT_TRUE(has_record(r.records, "local-label sect=2 value=0x4 @here")) << r.run.output;
  EXPECT_TRUE(has_record(r.records, "local sect=2 value=0x8 next"));
}

// Numbers run g 2, s 3, t 4. The functions on names give one patch each, at 4 to 20. sect of a
// label comes out as sectorg of the label's section. The last word, lab-*, lies at 28 and has no
// patch, because both ends are in the same section and the distance is known without the linker.
TEST(ObjectFile, AddressFunctionsAreLeftToTheLinker) {
  ObjectRun r = assemble_object(
      "g group\n section s,g\n section t\nlab dcd 0\n dcd "
      "sect(s),sectend(s),group(g),grouporg(g),groupend(g)\n"
      " dcd sect(lab)\n dcd lab-*\n");
  EXPECT_EQ(body(r.records, 3),
            (Lines{"switch 3", "switch 4", "code 32 bytes", "patch 0x10 @4 sect#3", "patch 0x10 @8 sectend#3",
                   "patch 0x10 @12 group#2", "patch 0x10 @16 grouporg#2", "patch 0x10 @20 groupend#2",
                   "patch 0x10 @24 sectorg#4", "end"}))
      << r.run.output;
}

// A sectioned program: groups, exports and imports, a data word to another
// section, a reservation in a bss group, a fill, a reservation too large to
// store, Thumb code with a literal, and an entry point.
const char* const Program =
    "; a sectioned program\n"
    "        xdef    start,count\n"
    "        xref    print,table\n"
    "limit   equ     10\n"
    "code    group   word\n"
    "data    group   bss\n"
    "        section text,code\n"
    "start   mov     r0,#limit\n"
    "        bl      print\n"
    "        ldr     r1,=table+4\n"
    "        b       start\n"
    "\n"
    "        dcd     count\n"
    "        section vars,data\n"
    "count   dsb     4\n"
    "        section text\n"
    "        dcbb    300,$ff\n"
    "        dsb     400\n"
    "        code16\n"
    "thumb   bl      print\n"
    "        end     start\n";

// Numbers follow the order of the directives: the source file is 1, start and count 2 and 3, print
// and table 4 and 5, then the groups 6 and 7 and the sections 8 and 9. Adding a name to Program
// shifts those after it, here and in the expected patches.
const Lines ProgramStart = {"group 6 flags=0x40 code", "group 7 flags=0x80 data",
                            "section 8 group=6 align=8 text", "section 9 group=7 align=8 vars"};
const Lines ProgramSymbols = {"import 5 table", "import 4 print", "export 2 sect=8 value=0x0 start",
                              "export 3 sect=9 value=0x0 count", "end"};

// Puts the parts that both line formats share around middle, the only part that differs between
// them apart from the source name.
Lines program_records(const std::string& source_name, const Lines& middle) {
  Lines all = with_start(ProgramStart);
  all.push_back("file 1 " + source_name);
  all.insert(all.end(), middle.begin(), middle.end());
  all.insert(all.end(), ProgramSymbols.begin(), ProgramSymbols.end());
  return all;
}

TEST(ObjectFile, ProgramWithLineInformation) {
  TempDir dir;
  ObjectRun r;
  r.run = assemble_source_in(dir, Program, {"/l", "/z"}, "," + system_name(dir.file("out")));
  EXPECT_TRUE(r.run.errors.empty()) << r.run.output;
  EXPECT_EQ(read_object_file(dir.file("out.obj")),
            program_records(
                message_name(dir.file("src.s")),
                {"switch 8", "code 20 bytes", "line-file 1:9", "patch 0x76 @4 ((sym#4 - (12 + sect#8)) / 4)",
                 "line-small 4", "patch 0x10 @16 (0 + sect#9)", "switch 9", "reserve 4", "switch 8",
                 "fill1 255 x300", "reserve 400", "entry (0 + sect#8) slot 60",
                 "code 8: 00 f0 00 f8 00 00 00 00", "isa 10 @0", "line-small 7",
                 "patch 0x74 @0 (sym#4 - (724 + sect#8))", "line-next", "patch 0x10 @4 (sym#5 + 4)"}));
}

TEST(ObjectFile, ProgramWithDebugLines) {
  TempDir dir;
  ObjectRun r;
  r.run = assemble_source_in(dir, Program, {"/l", "/zd"}, "," + system_name(dir.file("out")));
  EXPECT_TRUE(r.run.errors.empty()) << r.run.output;
  EXPECT_EQ(read_object_file(dir.file("out.obj")),
            program_records(message_name(dir.file("src.s")), {"switch 8",
                                                              "code 20 bytes",
                                                              "debug-file 1:8 @0",
                                                              "debug-next @4",
                                                              "patch 0x76 @4 ((sym#4 - (12 + sect#8)) / 4)",
                                                              "debug-next @8",
                                                              "debug-next @12",
                                                              "debug-small 2 @16",
                                                              "patch 0x10 @16 (0 + sect#9)",
                                                              "debug-next @20",
                                                              "debug-end @20",
                                                              "switch 9",
                                                              "code 0:",
                                                              "debug-next @0",
                                                              "reserve 4",
                                                              "code 0:",
                                                              "debug-next @0",
                                                              "debug-end @0",
                                                              "switch 8",
                                                              "code 0:",
                                                              "debug-next @0",
                                                              "fill1 255 x300",
                                                              "code 0:",
                                                              "debug-next @0",
                                                              "reserve 400",
                                                              "entry (0 + sect#8) slot 60",
                                                              "code 8: 00 f0 00 f8 00 00 00 00",
                                                              "debug-next @0",
                                                              "isa 10 @0",
                                                              "debug-next @0",
                                                              "patch 0x74 @0 (sym#4 - (724 + sect#8))",
                                                              "debug-next @4",
                                                              "patch 0x10 @4 (sym#5 + 4)",
                                                              "debug-end @8"}));
}

TEST(ObjectFile, FullRecordBufferFollowsTheCodeUpToItsRecord) {
  std::string source = " xref ext\n section text\n";
  // Each word brings a line record and a patch, enough for the buffer to fill before the source
  // ends.
  constexpr int Words = 3000;
  for (int i = 0; i < Words; ++i) source += " dcd ext\n";
  ObjectRun r = assemble_object(source, {"/z"});
  const Lines& rec = r.records;
  ASSERT_FALSE(rec.empty());
  EXPECT_EQ(rec.back(), "end");  // the reader ends with an error line for an offset out of its code
  // Equality shows that no patch is lost or written twice where the buffer is emptied.
  EXPECT_EQ(
      std::count_if(rec.begin(), rec.end(), [](const std::string& l) { return l.rfind("patch", 0) == 0; }),
      Words);
  // The first six records are the header, the section, the file, the switch and the first code
  // record, so the search begins just past that one and finds the next.
  const auto second =
      std::find_if(rec.begin() + 6, rec.end(), [](const std::string& l) { return l.rfind("code", 0) == 0; });
  ASSERT_NE(second, rec.end());
  // Keeps the two subscripts below inside the list.
  ASSERT_GE(rec.end() - second, 3);
  // The line record has to stay with its patch across the flush, and the patch offset starts again
  // at 0 with the new code record.
  EXPECT_EQ(second[1], "line-next");
  EXPECT_EQ(second[2], "patch 0x10 @0 sym#2");
}

// The same kind of source without /x is an error, in the cases below. Here later gets its number
// after the section, 3, although the patch that uses it is written before the import record.
TEST(ObjectFile, UndefinedSymbolsBecomeImportsUnderX) {
  ObjectRun r = assemble_object(" section text\n dcd later\n", {"/x"});
  EXPECT_EQ(body(r.records, 1),
            (Lines{"switch 2", "code 4: 00 00 00 00", "patch 0x10 @0 sym#3", "import 3 later", "end"}));
}

// errors is the complete list in order, so a further message makes the case fail as well as a
// missing one.
struct MessageCase {
  const char* what;
  const char* source;
  Lines errors;
};

class ObjectMessages : public testing::TestWithParam<MessageCase> {};

TEST_P(ObjectMessages, AreReportedAndLeaveNoFile) {
  const MessageCase& c = GetParam();
  ObjectRun r = assemble_object(c.source);
  EXPECT_EQ(r.run.errors, c.errors) << r.run.output;
  EXPECT_EQ(r.run.status, 3);
  EXPECT_FALSE(r.kept);
}

// Only the undefined symbol in a patch is reported at its own line; the others carry the number
// one past the last source line. In the last case d depends on the import e, so it has no value of
// its own to export and counts as not defined.
INSTANTIATE_TEST_SUITE_P(
    ObjectFile, ObjectMessages,
    testing::Values(
        MessageCase{
            "export not defined", " xdef nowhere\n section text\n", {"3: XDEF'd symbol nowhere not defined"}},
        MessageCase{"import defined here",
                    " xref k\nk equ 5\n section text\n",
                    {"4: XREF'd symbol k is defined in this program"}},
        MessageCase{
            "undefined in a patch", " section text\n dcd nothere\n", {"2: Symbol 'nothere' not defined"}},
        MessageCase{"no section at all", " nop\n", {"2: Code generated before first section directive"}},
        MessageCase{"export waiting for an import",
                    " xref e\n xdef d\nd equ e+1\n section text\n",
                    {"5: XDEF'd symbol d not defined"}}),
    [](const testing::TestParamInfo<MessageCase>& i) {
      // GoogleTest takes only letters, digits and underscores in a test name, and names must
      // differ. The descriptions may therefore hold spaces but no other punctuation, and no two
      // may be the same.
      std::string name = i.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

}  // namespace
}  // namespace pkt
