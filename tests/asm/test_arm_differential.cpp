// The ARM encoders against GNU as: every line of the table is assembled
// in-process in a small frame of labels, and again by arm-none-eabi-as
// (-mcpu=arm7tdmi) in a section of its own; the bytes of the line must agree.
// Where this assembler's rules deliberately differ, the row says why and holds
// the words its rules give.
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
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

struct DiffRow {
  const char* line;
  const char* gnu = nullptr;  // the same line in GNU's syntax, when it is spelled otherwise
  Words ours = {};            // when our rules differ from GNU's: the words they give
  const char* why = nullptr;  // and why
};

// The labels a row may use: back (before it), fwd (after it), far (0x10010
// past back, known before the row) and later (0x424 past back, known after it).
const char* const FrameLabels[] = {"back", "fwd", "far", "later"};
constexpr std::size_t RowOffset = 8;        // the row starts after two words
constexpr std::size_t FrameTailBytes = 12;  // three words follow it

const DiffRow Rows[] = {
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

std::string hex_bytes(const Bytes& bytes) {
  std::string s;
  char b[4];
  for (std::uint8_t v : bytes) {
    std::snprintf(b, sizeof b, "%02X ", v);
    s += b;
  }
  return s;
}

Bytes bytes_of(const Words& words) {
  Bytes bytes;
  for (std::uint32_t w : words)
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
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

std::string our_frame(const std::string& line) {
  return "back nop\nfar equ back+$10010\n nop\n" + line + "\n nop\n nop\nfwd nop\nlater equ back+$424\n";
}

std::string gnu_frame(const std::string& line, std::size_t row) {
  const std::string n = "_" + std::to_string(row);
  return ".section .t" + std::to_string(row) + ",\"ax\"\nback" + n + ": nop\n.set far" + n + ", back" + n +
         "+0x10010\n nop\n" + with_suffix(line, n) + "\n nop\n nop\nfwd" + n + ": nop\n.set later" + n +
         ", back" + n + "+0x424\n";
}

// The bytes of the row in our frame, or the errors our run reported.
Bytes our_bytes(const DiffRow& row, Lines* errors) {
  SourceRun r = assemble_source(our_frame(row.line));
  *errors = r.errors;
  Bytes all = code_store_bytes();
  if (all.size() < RowOffset + FrameTailBytes) return {};
  return Bytes(all.begin() + RowOffset, all.end() - FrameTailBytes);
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
std::map<std::string, std::string> gnu_sections(const TempDir& dir) {
  std::string source = ".syntax divided\n.arm\n";
  for (std::size_t i = 0; i < std::size(Rows); ++i)
    if (Rows[i].ours.empty() && !Rows[i].why)
      source += gnu_frame(Rows[i].gnu ? Rows[i].gnu : Rows[i].line, i);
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

TEST(ArmDifferential, EveryRowAgreesWithGnuOrWithOurRules) {
  TempDir dir;
  const std::map<std::string, std::string> gnu = gnu_sections(dir);
  // A branch to a label made with .set keeps a relocation against its section;
  // the field in place is still the distance, the section being at 0.
  ASSERT_FALSE(gnu.empty());
  for (std::size_t i = 0; i < std::size(Rows); ++i) {
    const DiffRow& row = Rows[i];
    Lines errors;
    const Bytes ours = our_bytes(row, &errors);
    if (row.why && row.ours.empty()) {
      EXPECT_FALSE(errors.empty()) << row.line << ": " << row.why;
      continue;
    }
    EXPECT_EQ(errors, Lines{}) << row.line;
    if (!row.ours.empty()) {
      EXPECT_EQ(hex_bytes(ours), hex_bytes(bytes_of(row.ours))) << row.line << ": " << row.why;
      continue;
    }
    const auto found = gnu.find(".t" + std::to_string(i));
    ASSERT_NE(found, gnu.end()) << row.line;
    const std::string& section = found->second;
    ASSERT_EQ(section.size(), RowOffset + ours.size() + FrameTailBytes) << row.line << ": sizes differ";
    const Bytes theirs(section.begin() + RowOffset, section.begin() + RowOffset + ours.size());
    EXPECT_EQ(hex_bytes(ours), hex_bytes(theirs)) << row.line;
  }
}

}  // namespace
}  // namespace pkt::test
