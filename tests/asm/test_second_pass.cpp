// The second pass: patches completed with final values and their errors at the
// queuing line, code across blocks, reservations, fills and included files in
// pieces, sections and bss groups, and the faults that end the run.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "code_store.h"
#include "core/core_state.h"
#include "emit/emission.h"
#include "output/output_files.h"
#include "output/output_state.h"
#include "output/second_pass.h"
#include "output_run.h"
#include "run/assembly_state.h"
#include "sections/sections.h"
#include "symbols/expr.h"

namespace pkt {
namespace {

using namespace test;

// Whole runs.

TEST(SecondPass, ForwardReferencesTakeTheirFinalValues) {
  TempDir dir;
  Output out = assemble_to(dir, " org $8000\n dcd later\n dcb 7\nlater dcb 1\n dcb after-later\nafter\n",
                           {"/p"}, "out", "out.bin");
  EXPECT_EQ(out.run.status, 0) << out.run.output;
  EXPECT_EQ(out.bytes, cat({le32(0x8005), {7, 1, 2}}));
}

// Deferred equates inside a patch's sequence, operators around them, and a
// long sequence that takes the general walk.
TEST(SecondPass, PatchSequencesWithDeferredEquatesTakeTheirValues) {
  std::string longest = "1";
  for (int i = 0; i < 60; ++i) longest = "(" + longest + "+c)";
  TempDir dir;
  Output out = assemble_to(dir, " dcd (c+1)*2-z\n dcd c-d\n dcd " + longest + "\nc equ d+1\nd equ 5\nz equ 3\n",
                           {"/p"}, "out", "out.bin");
  EXPECT_EQ(out.run.status, 0) << out.run.output;
  EXPECT_EQ(out.bytes, cat({le32(11), le32(1), le32(1 + 60 * 6)}));
}

// Errors come in the order the sequence is walked: an operator's right operand
// before its left one.
TEST(SecondPass, PatchErrorsFollowTheWalkOrder) {
  TempDir dir;
  Output out = assemble_to(dir, " dcd p+q*2\n dcd 7/(z-z)\nz equ 3\n", {"/p"}, "out", "out.bin");
  EXPECT_EQ(out.run.status, 3);
  const std::size_t q = out.run.output.find("(1) : Error : Symbol 'q' not defined");
  const std::size_t p = out.run.output.find("(1) : Error : Symbol 'p' not defined");
  ASSERT_NE(q, std::string::npos) << out.run.output;
  ASSERT_NE(p, std::string::npos) << out.run.output;
  EXPECT_LT(q, p) << out.run.output;
  EXPECT_NE(out.run.output.find("(2) : Error : Division by zero"), std::string::npos) << out.run.output;
}

// Each failing patch is reported at the line that queued it, leaves its field
// zero, and the pass goes on to the next; the output is deleted.
TEST(SecondPass, PatchErrorsAreReportedAtTheirLinesAndLeaveTheFieldZero) {
  TempDir dir;
  Output out =
      assemble_to(dir, " dcb 5\n dcb x\n dcb y\n dcd nowhere\nx equ 300\ny equ -129\n", {}, "out", "out.vxe");
  EXPECT_EQ(out.run.status, 3);
  for (const char* message : {"(2) : Error : Illegal value (300)", "(3) : Error : Illegal value (-129)",
                              "(4) : Error : Symbol 'nowhere' not defined"})
    EXPECT_NE(out.run.output.find(message), std::string::npos) << message << "\n" << out.run.output;
  EXPECT_EQ(code_store_bytes(), (Bytes{5, 0, 0, 0, 0, 0, 0, 0}));  // dcd pads to a word
  EXPECT_FALSE(out.exists);
}

TEST(SecondPass, CodeAcrossBlocksIsContinuous) {
  std::string source = " org $1000\n";
  Bytes expected;
  for (int line = 0; line < 400; ++line) {
    Bytes b = counting(100);
    for (auto& v : b) v = static_cast<std::uint8_t>(v + line);
    source += dcb_of(b);
    expected.insert(expected.end(), b.begin(), b.end());
  }
  TempDir dir;
  Output bin = assemble_to(dir, source, {"/p"}, "out", "out.bin");
  EXPECT_EQ(bin.bytes, expected);
  Output vxe = assemble_to(dir, source, {}, "out", "out.vxe");
  VxeLoads loads;
  ASSERT_TRUE(read_vxe_loads(vxe.bytes, &loads));
  EXPECT_EQ(loads.data, expected);
  ASSERT_GT(loads.records.size(), 1u);
  std::uint32_t next = 0x1000;
  for (const auto& [address, length] : loads.records) {
    EXPECT_EQ(address, next);
    next = address + length;
  }
}

// Reservations, fills and included files reach the file in pieces of at most
// 16384 bytes, each a load record of the vxe file.
TEST(SecondPass, BulkRecordsAreWrittenInPieces) {
  TempDir dir;
  dir.write("blob", std::string(reinterpret_cast<const char*>(counting(40000).data()), 40000));
  const Bytes blob = counting(40000);
  Bytes halves;
  for (int i = 0; i < 10000; ++i) halves.insert(halves.end(), {0x34, 0x12});
  const struct {
    const char* what;
    std::string source;
    Bytes image;
    std::vector<std::uint32_t> pieces;
  } cases[] = {
      {"reserve", " dcb 1\n dsb 300\n dcb 2\n", cat({{1}, Bytes(300, 0), {2}}), {1, 300, 1}},
      {"fill", " dcbw 10000,$1234\n", halves, {16384, 3616}},
      {"included file", " incbin \"" + dir.file("blob") + "\"\n", blob, {16384, 16384, 7232}},
      {"part of a file",
       " incbin \"" + dir.file("blob") + "\",300,20\n dcb 9\n",
       cat({Bytes(blob.begin() + 300, blob.begin() + 320), {9}}),
       {20, 1}},
  };
  for (const auto& c : cases) {
    Output bin = assemble_to(dir, " org $100\n" + c.source, {"/p"}, "out", "out.bin");
    EXPECT_EQ(bin.bytes, c.image) << c.what << bin.run.output;
    Output vxe = assemble_to(dir, " org $100\n" + c.source, {}, "out", "out.vxe");
    VxeLoads loads;
    ASSERT_TRUE(read_vxe_loads(vxe.bytes, &loads)) << c.what;
    EXPECT_EQ(loads.data, c.image) << c.what;
    std::vector<std::uint32_t> pieces;
    for (const auto& record : loads.records) pieces.push_back(record.second);
    EXPECT_EQ(pieces, c.pieces) << c.what;
  }
}

// With linkable output a value that is not absolute is left to the object
// file, and space can only be placed in a section.
TEST(SecondPass, LinkableOutputLeavesRelocatableValuesAndNeedsASection) {
  SourceRun r = assemble_source(" xref ext\n dcd ext\n dcd later\nlater dsb 300\n", {"/l"});
  EXPECT_EQ(r.errors, Lines{"4: Code generated before first section directive"});
  EXPECT_EQ(code_store_bytes(), (Bytes{0, 0, 0, 0, 8, 0, 0, 0}));
}

// In-process runs: records stored through the emission seam, then the second
// pass over them.

class SecondPassRun : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_state();
    start_emission();
    Settings& s = core_state().settings;
    s.object = system_name(dir.file("out"));
    s.no_object = false;
    core_state().pos.file = 0;
    core_state().pos.line = 1;
    // No source file is named: messages are their text alone.
    core_state().diag.echo_suppressed = true;
  }
  // Creates the output file with the switches set so far.
  void open() { ASSERT_TRUE(open_output()); }
  // Ends the stream and replays it; the finish deletes the output after errors.
  // Returns what was printed.
  std::string replay() {
    std::string console;
    host::set_console_sink(&console);
    record_end();
    bool fatal = false;
    try {
      second_pass();
    } catch (const FatalError&) {
      fatal = true;
    }
    finish_output_files(fatal || core_state().diag.error_count != 0);
    host::set_console_sink(nullptr);
    return console;
  }
  // Compiles a constant expression into the expression buffer.
  static void expression(const char* text) {
    reset_expr_buffer();
    compile_expr(reinterpret_cast<const std::uint8_t*>(text));
  }
  Section* section(Group* group, std::uint32_t org) {
    Section* s = add_section(nullptr, group, AlignByte);
    s->org = org;
    return s;
  }
  // Enters sec in the source pass and records the switch.
  static void enter(Section* sec) {
    enter_section(sec);
    record_section_switch(sec, sec->location);
  }
  TempDir dir;
};

TEST_F(SecondPassRun, APatchTypeWithoutARuleIsFatal) {
  open();
  expression("1");
  queue_patch(static_cast<PatchType>(0x04));
  emit_byte(0);
  const std::string console = replay();
  EXPECT_EQ(console, "internal error (patch 4)\n");
  EXPECT_FALSE(dir.exists("out.vxe"));
}

// A patch queued where the block has less room than the field still lands on
// the field, which is stored at the start of the next block.
TEST_F(SecondPassRun, APatchQueuedAtTheEndOfABlockLandsOnItsField) {
  core_state().settings.binary = true;
  open();
  const std::size_t filler = EmitBlockSize - 2;
  emit_zeros(filler);
  expression("$11223344");
  queue_patch(PatchType::Word);
  emit_word(0);
  EXPECT_EQ(replay(), "");
  Bytes image = file_bytes(dir.file("out.bin"));
  ASSERT_EQ(image.size(), filler + 4);
  EXPECT_EQ(Bytes(image.end() - 4, image.end()), le32(0x11223344));
}

// Section switches move the binary image's file position to the section's org
// address less the base org; a group's own file takes its sections' bytes at
// their distance from the group's org.
TEST_F(SecondPassRun, SectionsArePlacedAtTheirOrgAddresses) {
  core_state().settings.binary = true;
  open();
  sections_state().base_org = 0x8000;
  Group* own = add_group(nullptr, 0);
  own->file = 1;
  own->org = 0xA000;
  ASSERT_NE(create_output_file(system_name(dir.file("group.bin")), 1), nullptr);
  Section* first = section(nullptr, 0x8000);
  Section* second = section(nullptr, 0x9000);
  Section* grouped = section(own, 0xA000);
  enter(first);
  emit_bytes("\x01\x02", 2);
  enter(grouped);
  emit_zeros(3);
  emit_byte(7);
  enter(second);
  emit_byte(3);
  EXPECT_EQ(replay(), "");
  Bytes image = file_bytes(dir.file("out.bin"));
  ASSERT_EQ(image.size(), 0x1001u);
  EXPECT_EQ(image[0], 1);
  EXPECT_EQ(image[0x1000], 3);
  EXPECT_EQ(file_bytes(dir.file("group.bin")), (Bytes{0, 0, 0, 7}));
}

// A bss group's sections write nothing: initialised data there is an error,
// reservations are not.
TEST_F(SecondPassRun, BssSectionsTakeReservationsOnly) {
  open();
  Section* bss = section(add_group(nullptr, GroupBss), 0x100);
  enter(bss);
  reserve_space(16);
  EXPECT_EQ(replay(), "");

  SetUp();
  open();
  bss = section(add_group(nullptr, GroupBss), 0x100);
  enter(bss);
  emit_byte(1);
  expression("0");
  record_fill(1, 400);
  EXPECT_EQ(replay(), "Initialised data in BSS section\nInitialised data in BSS section\n");
  EXPECT_FALSE(dir.exists("out.vxe"));
}

// An included file that cannot be opened in the second pass is an error; the
// location still moves past its length.
TEST_F(SecondPassRun, AnIncludedFileThatCannotBeOpenedIsCounted) {
  open();
  const std::string missing = dir.file("gone");
  record_included_binary(missing, 0, 10);
  emit_byte(1);
  const std::string console = replay();
  EXPECT_EQ(console, "Could not open file '" + missing + "'\n");
  EXPECT_EQ(core_state().diag.error_count, 1);
}

}  // namespace
}  // namespace pkt
