// The ARM and Thumb encoders against GNU as: every line of a table is
// assembled in-process in a small frame of labels, and again by
// arm-none-eabi-as (-mcpu=arm7tdmi, divided syntax, .arm or .thumb) in a
// section of its own; the bytes of the line must agree. Where this
// assembler's rules deliberately differ, the row says why and holds the
// instructions its rules give.
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "code_store.h"
#include "source_run.h"

namespace pkt::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Words = std::vector<std::uint32_t>;

constexpr auto ToolLimit = std::chrono::seconds(60);
constexpr std::size_t GnuSectionAlign = 4;  // .p2align 2: Thumb pc-relative loads count from words

struct DiffRow {
  const char* line;
  const char* gnu = nullptr;  // the same line in GNU's syntax, when it is spelled otherwise
  Words ours = {};            // when our rules differ from GNU's: the instructions they give
  const char* why = nullptr;  // and why
};

// The frame of labels a row is assembled in: back (before it), fwd (after it),
// far (known before the row) and later (known after it), both equated to back
// plus an offset.
const char* const FrameLabels[] = {"back", "fwd", "far", "later"};

struct Frame {
  const char* our_mode;  // the line that selects the instruction set
  const char* gnu_mode;
  std::uint32_t far, later;  // past back
  std::size_t unit;          // bytes per instruction: the frame's nop, and the row's words in ours
  // The row starts after two nops; three follow it.
  std::size_t row_offset() const { return 2 * unit; }
  std::size_t tail_bytes() const { return 3 * unit; }
};

constexpr Frame ArmFrame{"", ".arm", 0x10010, 0x424, 4};
constexpr Frame ThumbFrame{" code16\n", ".thumb", 0x10010, 0x128, 2};

const DiffRow ArmRows[] = {
    // Data processing: every opcode, operand 2 in every form, conditions and s.
    {" and r0,r1,r2"},
    {" eor r3,r4,r5,lsl #1"},
    {" sub r6,r7,r8,lsr #32"},
    {" rsb r9,r10,r11,asr #5"},
    {" add r12,sp,lr,ror #31"},
    {" adc r0,r1,r2,rrx"},
    {" sbc r0,r1,r2,lsl r3"},
    {" rsc r0,r1,r2,lsr r4"},
    {" orr r0,r1,r2,asr r5"},
    {" bic r0,r1,r2,ror r6"},
    {" eors r3,r4,r5,asl #31"},
    {" tst r0,#0xFF000000"},
    {" teq r1,#0x3FC"},
    {" cmp r2,#256"},
    {" cmn r3,r4,asl #2"},
    {" orrs r0,r1,#0x104"},
    {" mov pc,lr"},
    {" movs pc,lr"},
    {" bic r0,r0,#0xF000000F"},
    {" mvn r0,#0"},
    {" moveqs r0,r1"},
    {" addnes r0,r0,#1"},
    {" subcs r0,r0,#1"},
    {" subhs r0,r0,#2"},
    {" subcc r0,r0,#3"},
    {" sublo r0,r0,#4"},
    {" rsbmi r0,r0,#0"},
    {" rsbpl r1,r1,#0"},
    {" adcvs r0,r0,r0"},
    {" adcvc r0,r0,r0"},
    {" movhi r0,#1"},
    {" movls r0,#2"},
    {" movge r0,#3"},
    {" movlt r0,#4"},
    {" movgt r0,#5"},
    {" movle r0,#6"},
    {" moval r0,#7"},
    {" mov r0,#-1", nullptr, {}, "no mvn is put in place of a mov whose constant does not fit (an error)"},
    // Multiply.
    {" mul r0,r1,r2"},
    {" mla r0,r1,r2,r3"},
    {" mulgts r4,r5,r6"},
    {" mlaeqs r7,r8,r9,r10"},
    {" umull r0,r1,r2,r3"},
    {" umlals r4,r5,r6,r7"},
    {" smull r8,r9,r10,r11"},
    {" smlaleq r0,r1,r2,r3"},
    // Single transfers: every addressing mode.
    {" ldr r0,[r1]"},
    {" ldr r0,[r1,#4]"},
    {" ldr r0,[r1,#-4]!"},
    {" str r0,[r1],#4"},
    {" str r0,[r1],#-4095"},
    {" ldr r0,[r1,r2]"},
    {" ldr r0,[r1,-r2]"},
    {" ldr r0,[r1,r2,lsl #31]!"},
    {" ldr r0,[r1,-r2,lsr #32]"},
    {" ldr r0,[r1,r2,rrx]"},
    {" str r0,[r1],r2,asr #3"},
    {" str r0,[r1],-r2,ror #7"},
    {" ldrb r0,[r1,#4095]"},
    {" strb r0,[r1],-r2"},
    {" ldrt r0,[r1],#4"},
    {" strbt r0,[r1],r2"},
    {" ldrt r0,[r1]"},
    {" ldr r0,back"},
    {" ldr r0,fwd"},
    {" str r0,back"},
    {" ldreqb r0,fwd"},
    {" ldr r0,[r1,+r2]"},
    // Halfword and signed transfers.
    {" ldrh r0,[r1]"},
    {" ldrh r0,[r1,#0x1F]"},
    {" strh r0,[r1,#-255]!"},
    {" ldrsb r0,[r1],#4"},
    {" ldrsh r0,[r1,r2]"},
    {" ldrh r0,[r1,-r2]!"},
    {" strh r0,[r1],-r2"},
    {" ldrsb r0,[r1],+r2"},
    {" ldrh r0,back"},
    {" ldrsh r0,fwd"},
    {" strneh r0,[r1]"},
    {" ldreqsb r0,[r1,#1]"},
    // Block transfers: every mode for loads and stores.
    {" ldmia r0,{r1}"},
    {" ldmib r0!,{r1-r3}"},
    {" ldmda r0,{r1,r5}"},
    {" ldmdb r0!,{r0-r15}"},
    {" ldmfd sp!,{r0-r3,pc}^"},
    {" ldmed r0,{r1}"},
    {" ldmfa r0,{r1}"},
    {" ldmea r0,{r1}"},
    {" stmia r0,{r1}^"},
    {" stmib r0,{r1}"},
    {" stmda r0,{r1}"},
    {" stmdb r0,{r1}"},
    {" stmfd sp!,{r0-r3,lr}"},
    {" stmed r0,{r1}"},
    {" stmfa r0,{r1}"},
    {" stmea r0,{r1}"},
    {" ldmeqfd sp!,{r4,r2,r3,r2}"},
    // Branches, bx, swi, swp.
    {" b back"},
    {" bl fwd"},
    {" beq back"},
    {" blt fwd"},
    {" bllt fwd"},
    {" ble back"},
    {" bleq back"},
    {" blo fwd"},
    {" bllo back"},
    {" bls fwd"},
    {" b far"},
    {" bl later"},
    {" bx lr"},
    {" bxne r0"},
    {" swi 0x123456"},
    {" swieq 0"},
    {" swp r0,r1,[r2]"},
    {" swpb r3,r4,[r5]"},
    {" swpeqb r3,r4,[r5]"},
    // Status registers.
    {" mrs r0,cpsr"},
    {" mrs r1,spsr"},
    {" mrsne r2,CPSR"},
    {" msr cpsr,r0"},
    {" msr cpsr_all,r1"},
    {" msr spsr_fc,r2"},
    {" msr cpsr_flg,r3"},
    {" msr spsr_f,r4"},
    {" msr cpsr_flg,#0xF0000000"},
    {" msr spsr_f,#0x3FC"},
    // _ctl and _c write the control field and the flags, as a plain cpsr does; GNU writes the control field
    // alone.
    {" msr cpsr_ctl,r0", " msr cpsr_fc,r0"},
    {" msr spsr_c,r0", " msr spsr_fc,r0"},
    // Coprocessors.
    {" cdp p1,15,c1,c2,c3,7"},
    {" cdp p2,3,c4,c5,c6"},
    {" cdpeq p15,0,c0,c0,c0,0"},
    {" mrc p15,0,r0,c1,c0,0"},
    {" mcr p14,7,r1,c2,c3,7"},
    {" mrc p15,0,r0,c1,c0"},
    {" ldc p1,c2,[r3]"},
    // An #offset of ldc and stc counts words as written; GNU's counts bytes.
    {" ldc p1,c2,[r3,#-2]", " ldc p1,c2,[r3,#-8]"},
    {" stcl p2,c3,[r4,#255]!", " stcl p2,c3,[r4,#1020]!"},
    {" ldceql p1,c2,[r3],#4", " ldceql p1,c2,[r3],#16"},
    {" ldc p1,c2,back"},
    {" stc p1,c2,fwd"},
    // adr, adrl, nop.
    {" adr r0,back"},
    {" adr r0,fwd"},
    {" adr r1,far"},
    {" adrl r0,later",
     nullptr,
     {0xE28F0004, 0xE2800E41},
     "adrl splits by a search that tries the smaller first part first"},
    {" adrl r0,back", nullptr, {0xE24F0010}, "adrl to a known target that one word reaches takes one word"},
    {" adrl r0,fwd",
     nullptr,
     {0xE28F0000, 0xE2800008},
     "adrl to a target not known yet always takes the pair split"},
    {" adrl r2,far+4"},
    {" nop"},
};

const DiffRow ThumbRows[] = {
    {" add r0,r1,r2"},
    {" add r0,r1,#3"},
    {" add r0,#200"},
    {" add r0,r0,#200"},
    {" add r0,r0,#1", nullptr, {0x1C40}, "Rd,Rd,#n keeps three operands when n fits in three bits"},
    {" add r8,r1"},
    {" add r1,r8"},
    {" add r8,r9"},
    {" mov r0,r1"},
    {" mov r8,r9"},
    {" mov pc,lr"},
    {" mov r7,#255"},
    {" cmp r0,r1"},
    {" cmp r8,r9"},
    {" cmp r0,#0"},
    {" cmp r0,r8"},
    {" add sp,#-16"},
    {" add sp,#508"},
    {" add sp,sp,#8"},
    {" add r0,sp,#8"},
    {" add r0,pc,#4"},
    {" add r7,sp,#1020"},
    {" sub r0,r1,r2"},
    {" sub r0,r1,#7"},
    {" sub r0,#1"},
    {" sub r0,r0,#8"},
    {" and r0,r1"},
    {" eor r2,r3"},
    {" lsl r4,r5"},
    {" lsr r6,r7"},
    {" asr r0,r1"},
    {" adc r0,r1"},
    {" sbc r0,r1"},
    {" ror r0,r1"},
    {" tst r0,r1"},
    {" neg r0,r1"},
    {" cmn r0,r1"},
    {" orr r0,r1"},
    {" mul r0,r1"},
    {" bic r0,r1"},
    {" mvn r0,r1"},
    {" and r2,r2,r3"},
    {" lsl r0,r1,#31"},
    {" lsr r2,r3,#1"},
    {" asr r4,r5,#31"},
    {" asr r0,r1,#0"},
    {" lsl r0,r0,r1"},
    {" ldr r0,[r1,#124]"},
    {" ldr r0,[r1]"},
    {" str r0,[r1,#4]"},
    {" ldrb r0,[r1,#31]"},
    {" strb r0,[r1]"},
    {" ldrh r0,[r1,#62]"},
    {" strh r0,[r1,#2]"},
    {" ldr r0,[r1,r2]"},
    {" str r0,[r1,r2]"},
    {" ldrb r0,[r1,r2]"},
    {" strb r0,[r1,r2]"},
    {" ldrh r0,[r1,r2]"},
    {" strh r0,[r1,r2]"},
    {" ldsb r0,[r1,r2]"},
    {" ldsh r0,[r1,r2]"},
    {" ldr r0,[sp,#1020]"},
    {" str r0,[sp]"},
    {" ldr r0,[pc,#8]"},
    {" ldr r0,[pc]"},
    {" ldr r0,later"},
    {" ldmia r0!,{r1,r2}"},
    {" stmia r7!,{r0-r6}"},
    {" push {r0-r3,lr}"},
    {" pop {r4-r7,pc}"},
    {" beq fwd"},
    {" bne back"},
    {" bcs fwd"},
    {" bcc back"},
    {" bmi fwd"},
    {" bpl back"},
    {" bvs fwd"},
    {" bvc back"},
    {" bhi fwd"},
    {" bls back"},
    {" bge fwd"},
    {" blt back"},
    {" bgt fwd"},
    {" ble back"},
    {" b back"},
    {" b later"},
    {" bl fwd"},
    {" bl back"},
    {" bl far"},
    {" bx r0"},
    {" bx lr"},
    {" bx pc"},
    {" swi 0"},
    {" swi 255"},
    {" adr r0,later"},
    {" adr r7,later"},
    {" nop"},
    {" lsr r0,r1,#32", nullptr, {}, "shift counts are 0 to 31, so lsr #32 and asr #32 are refused"},
    {" sub sp,#16", nullptr, {}, "sp is lowered with add sp,#-n; sub has no sp form"},
};

std::string hex_bytes(const Bytes& bytes) {
  std::string s;
  char b[4];
  for (std::uint8_t v : bytes) {
    std::snprintf(b, sizeof b, "%02X ", v);
    s += b;
  }
  return s;
}

Bytes bytes_of(const Words& instructions, std::size_t unit) {
  Bytes bytes;
  for (std::uint32_t w : instructions)
    for (std::size_t i = 0; i < unit; ++i) bytes.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
  return bytes;
}

bool name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The line with every frame label given the row's suffix.
std::string with_suffix(const std::string& line, const std::string& suffix) {
  std::string out;
  for (std::size_t i = 0; i < line.size();) {
    if (!name_char(line[i])) {
      out += line[i++];
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && name_char(line[end])) ++end;
    const std::string name = line.substr(i, end - i);
    out += name;
    for (const char* label : FrameLabels)
      if (name == label) out += suffix;
    i = end;
  }
  return out;
}

std::string hex(std::uint32_t v) {
  char b[12];
  std::snprintf(b, sizeof b, "%X", v);
  return b;
}

std::string our_frame(const Frame& f, const std::string& line) {
  return std::string(f.our_mode) + "back nop\nfar equ back+$" + hex(f.far) + "\n nop\n" + line +
         "\n nop\n nop\nfwd nop\nlater equ back+$" + hex(f.later) + "\n";
}

std::string gnu_frame(const Frame& f, const std::string& line, std::size_t row) {
  const std::string n = "_" + std::to_string(row);
  return ".section .t" + std::to_string(row) + ",\"ax\"\n.p2align 2\nback" + n + ": nop\n.set far" + n +
         ", back" + n + "+0x" + hex(f.far) + "\n nop\n" + with_suffix(line, n) + "\n nop\n nop\nfwd" + n +
         ": nop\n.set later" + n + ", back" + n + "+0x" + hex(f.later) + "\n";
}

// The bytes of the row in our frame, or the errors our run reported.
Bytes our_bytes(const Frame& f, const DiffRow& row, Lines* errors) {
  SourceRun r = assemble_source(our_frame(f, row.line));
  *errors = r.errors;
  Bytes all = code_store_bytes();
  if (all.size() < f.row_offset() + f.tail_bytes()) return {};
  return Bytes(all.begin() + f.row_offset(), all.end() - f.tail_bytes());
}

std::uint32_t little(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes; i-- > 0;) v = v << 8 | static_cast<std::uint8_t>(b.at(at + i));
  return v;
}

// The sections of a 32-bit little-endian ELF object, by name.
std::map<std::string, std::string> elf_sections(const std::string& elf) {
  constexpr std::size_t SectionTable = 0x20, EntrySize = 0x2E, EntryCount = 0x30, NamesIndex = 0x32;
  constexpr std::size_t NameField = 0, OffsetField = 0x10, SizeField = 0x14;
  std::map<std::string, std::string> sections;
  const std::uint32_t table = little(elf, SectionTable, 4);
  const std::uint32_t entry = little(elf, EntrySize, 2), count = little(elf, EntryCount, 2);
  auto field = [&](std::uint32_t i, std::size_t f) { return little(elf, table + i * entry + f, 4); };
  const std::uint32_t names = field(little(elf, NamesIndex, 2), OffsetField);
  for (std::uint32_t i = 1; i < count; ++i) {
    const std::string name = elf.c_str() + names + field(i, NameField);
    sections[name] = elf.substr(field(i, OffsetField), field(i, SizeField));
  }
  return sections;
}

// Assembles the rows compared with GNU as, each in its section .tN; empty on failure (reported).
std::map<std::string, std::string> gnu_sections(const TempDir& dir, const Frame& f,
                                                std::span<const DiffRow> rows) {
  std::string source = ".syntax divided\n" + std::string(f.gnu_mode) + "\n";
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].ours.empty() && !rows[i].why)
      source += gnu_frame(f, rows[i].gnu ? rows[i].gnu : rows[i].line, i);
  const std::string object = dir.file("rows.o");
  ChildResult r = run_child({"arm-none-eabi-as", "-mcpu=arm7tdmi", "-o", object, dir.write("rows.s", source)},
                            dir.path(), ToolLimit);
  if (!r.failure.empty() || r.status != 0) {
    ADD_FAILURE() << "arm-none-eabi-as failed (" << r.failure << ", status " << r.status << "):\n"
                  << r.err << "\nscripts/setup installs binutils-arm-none-eabi";
    return {};
  }
  std::ifstream in(object, std::ios::binary);
  std::ostringstream elf;
  elf << in.rdbuf();
  return elf_sections(elf.str());
}

void compare_with_gnu(const Frame& f, std::span<const DiffRow> rows) {
  TempDir dir;
  const std::map<std::string, std::string> gnu = gnu_sections(dir, f, rows);
  ASSERT_FALSE(gnu.empty());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const DiffRow& row = rows[i];
    Lines errors;
    const Bytes ours = our_bytes(f, row, &errors);
    if (row.why && row.ours.empty()) {
      EXPECT_FALSE(errors.empty()) << row.line << ": " << row.why;
      continue;
    }
    EXPECT_EQ(errors, Lines{}) << row.line;
    if (!row.ours.empty()) {
      EXPECT_EQ(hex_bytes(ours), hex_bytes(bytes_of(row.ours, f.unit))) << row.line << ": " << row.why;
      continue;
    }
    const auto found = gnu.find(".t" + std::to_string(i));
    ASSERT_NE(found, gnu.end()) << row.line;
    const std::string& section = found->second;
    // GNU pads a section to its word alignment.
    const std::size_t size = f.row_offset() + ours.size() + f.tail_bytes();
    ASSERT_EQ(section.size(), (size + GnuSectionAlign - 1) / GnuSectionAlign * GnuSectionAlign)
        << row.line << ": sizes differ";
    const Bytes theirs(section.begin() + f.row_offset(), section.begin() + f.row_offset() + ours.size());
    EXPECT_EQ(hex_bytes(ours), hex_bytes(theirs)) << row.line;
  }
}

// A branch to a label made with .set keeps a relocation against its section;
// the field in place is still the distance, the section being at 0.
TEST(ArmDifferential, EveryRowAgreesWithGnuOrWithOurRules) { compare_with_gnu(ArmFrame, ArmRows); }

TEST(ThumbDifferential, EveryRowAgreesWithGnuOrWithOurRules) { compare_with_gnu(ThumbFrame, ThumbRows); }

}  // namespace
}  // namespace pkt::test
