// Thumb instructions assembled in whole in-process runs after code16: the
// recognition chains, the operand classes, every format with its choice of
// encoding, the messages of the source pass and the second-pass rules of the
// Thumb patch types, each row checking the halfwords stored and the errors.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "code_store.h"
#include "source_run.h"

namespace pkt::test {
namespace {

using Halves = std::vector<std::uint16_t>;

// Every source starts in Thumb mode: line 1 is code16, the case's lines follow.
const std::string Code16 = " code16\n";

struct ThumbCase {
  const char* what;
  std::string source;  // after the code16 line
  Halves halves;       // the code store after the run
  Lines errors;
};

// GoogleTest finds this through the parameter's namespace and prints the short description in
// place of the raw bytes of the struct.
void PrintTo(const ThumbCase& c, std::ostream* os) { *os << c.what; }

// Reads the code store two bytes at a time. An odd number of bytes would not divide into
// halfwords, so that is reported as a failure before the values are compared.
Halves stored_halves() {
  EXPECT_EQ(code_store_bytes().size() % 2, 0u);
  const std::vector<std::uint32_t> values = code_store_values(2);
  return Halves(values.begin(), values.end());
}

// Encodes mov r8,r8, which changes nothing. The tables use it as the halfword expected for the nop
// mnemonic.
constexpr std::uint16_t Nop = 0x46C0;

class ThumbStatements : public ::testing::TestWithParam<ThumbCase> {};
// Errors and stored code are both compared for each row, so a rejected statement must give its
// message and also leave no unexpected halfword behind.
TEST_P(ThumbStatements, AssembleAsExpected) {
  const ThumbCase& c = GetParam();
  SourceRun r = assemble_source(Code16 + c.source);
  EXPECT_EQ(r.errors, c.errors);
  EXPECT_EQ(stored_halves(), c.halves) << std::hex;
}

// The last row shows that nop does not align. The dcb byte 01 is followed by two nops as C0 46 C0
// 46, and then mov, which does align, adds a zero byte and stores 08 1C. Read as little-endian
// halfwords, this gives 0xC001, 0xC046, 0x0046 and 0x1C08.
const ThumbCase RecognitionCases[] = {
    {"mnemonics that are not Thumb instructions, or longer names",
     " adds r0,r1,r2\n mla r0,r1,r2,r3\n bal x\n bhs x\n ldreq r0,[r1]\n addx r0,r1\n nopx\nx nop\n",
     {Nop},
     {"2: Op-code not recognised", "3: Op-code not recognised", "4: Op-code not recognised",
      "5: Op-code not recognised", "6: Op-code not recognised", "7: Op-code not recognised",
      "8: Op-code not recognised"}},
    {"upper case under c+ after the lower-case retry; directives stay available",
     " opt c+\n MOV R0,R1\n Bx LR\n dcw $1234\n",
     {0x1C08, 0x4770, 0x1234},
     {}},
    {"a mnemonic without its operands",
     " add\n beq\n push\n",
     {},
     {"2: Unexpected end of line", "3: Unexpected end of line", "4: Unexpected end of line"}},
    {"nop takes nothing, ignores what follows a blank and is stored unaligned",
     " dcb 1\n nop\n nop junk\n mov r0,r1\n",
     {0xC001, 0xC046, 0x0046, 0x1C08},
     {}},
};
INSTANTIATE_TEST_SUITE_P(Recognition, ThumbStatements, ::testing::ValuesIn(RecognitionCases));

// Instructions are halfword aligned, and a label on one moves with the padding.
TEST(ThumbAlignment, AnInstructionAlignsItsLabel) {
  SourceRun r = assemble_source(Code16 + " dcb 1\nlab mov r0,r1\n inform 0,\"%d\",lab\n");
  EXPECT_EQ(r.errors, Lines{});
  // The label is at 1 when its line begins, and the padding moves it to 2. Had it stayed behind,
  // inform would print 1.
  EXPECT_EQ(r.printed, Lines{"2"});
  EXPECT_EQ(stored_halves(), (Halves{0x0001, 0x1C08}));
}

// The same mnemonic picks its format from the operands. add r1,r1,#7 fits the three-bit immediate
// (0x1DC9), while #8 needs the eight-bit form (0x3108), which exists only when source and
// destination match; hence add r0,r1,#200 is refused. mov between low registers is stored as an
// add of 0, 0x1C08. Adjusting sp stores the size in words with a sign bit, so -16 becomes 0xB084.
// In the last row, add r1,r1,#x and mov r2,#x can wait for x, but the first two forms need it at
// once.
const ThumbCase ArithmeticCases[] = {
    {"the alternatives of add, sub, cmp and mov",
     " add r0,r1,r2\n add r0,r1,#3\n add r0,#200\n add r0,r0,#200\n add r8,r1\n mov r0,r1\n cmp r0,r1\n"
     " cmp r8,r9\n add sp,#-16\n add r0,sp,#8\n add r0,pc,#4\n",
     {0x1888, 0x1CC8, 0x30C8, 0x30C8, 0x4488, 0x1C08, 0x4288, 0x45C8, 0xB084, 0xA802, 0xA001},
     {}},
    {"more forms: sub, high registers, the reductions and the limits",
     " sub r1,r2,r3\n sub r1,#255\n mov r7,#0\n cmp r2,#10\n mov r0,r8\n mov pc,lr\n add sp,sp,#8\n"
     " add r1,r1,#7\n add r1,r1,#8\n cmp r0,r8\n add r0,sp,#1020\n add sp,#-508\n sub r0,r0,#1\n",
     {0x1AD1, 0x39FF, 0x2700, 0x2A0A, 0x4640, 0x46F7, 0xB002, 0x1DC9, 0x3108, 0x4540, 0xA8FF, 0xB0FF, 0x1E40},
     {}},
    {"values a format cannot hold",
     " add r0,r1,#200\n add r0,r1,#-1\n mov r0,#256\n mov r0,#-1\n add sp,#2\n add sp,#512\n add r0,sp,#2\n"
     " add r0,pc,#1024\n",
     {},
     {"2: Illegal value (200)", "3: Illegal value (-1)", "4: Illegal value (256)", "5: Illegal value (-1)",
      "6: Illegal value (2)", "7: Illegal value (512)", "8: Illegal value (2)", "9: Illegal value (1024)"}},
    {"forms a mnemonic does not have",
     " add r0,r1\n sub sp,#16\n sub r0,r8\n mov r0,r0,#1\n cmp r0,r1,r2\n mov r8,#1\n add r0,r8,#4\n"
     " add r0,sp,r1\n add r8,r9,#4\n add r0,r1,r2,r3\n add r0 r1\n add r0,[r1]\n",
     {},
     {"2: Illegal addressing mode", "3: Illegal addressing mode", "4: Illegal addressing mode",
      "5: Illegal addressing mode", "6: Illegal addressing mode", "7: Illegal addressing mode",
      "8: Illegal addressing mode", "9: Illegal addressing mode", "10: Illegal addressing mode",
      "11: Illegal addressing mode", "12: Illegal addressing mode", "13: Illegal addressing mode"}},
    {"immediates that must be known now",
     " add r0,r1,#x\n add sp,#x\n add r1,r1,#x\n mov r2,#x\nx equ 5\n",
     {0x3100, 0x2200},  // the errors stop the second pass: the patches stay
     {"2: Expression must evaluate", "3: Expression must evaluate"}},
};
INSTANTIATE_TEST_SUITE_P(Arithmetic, ThumbStatements, ::testing::ValuesIn(ArithmeticCases));

// These operations have two register fields, so a three-operand form is accepted just when the
// first two registers are equal: and r2,r2,r3 is stored as 0x401A, and r0,r1,r2 is refused.
// Immediate shifts hold the count from bit 6 and the source from bit 3, so lsl r0,r1,#2 is 2 * 64
// + 1 * 8 = 0x0088. A count that is not yet known is an error, since this form is not completed
// later.
const ThumbCase AluCases[] = {
    {"the twelve operations on two low registers",
     " and r0,r1\n eor r2,r3\n adc r0,r1\n sbc r0,r1\n ror r0,r1\n tst r0,r1\n neg r0,r1\n cmn r0,r1\n"
     " orr r0,r1\n mul r0,r1\n bic r0,r1\n mvn r7,r6\n and r2,r2,r3\n",
     {0x4008, 0x405A, 0x4148, 0x4188, 0x41C8, 0x4208, 0x4248, 0x42C8, 0x4308, 0x4348, 0x4388, 0x43F7, 0x401A},
     {}},
    {"operations need two low registers, the first repeated in three",
     " and r0,r1,r2\n and r8,r1\n and r0,#1\n and r0\n",
     {},
     {"2: Illegal addressing mode", "3: Illegal addressing mode", "4: Illegal addressing mode",
      "5: Illegal addressing mode"}},
    // A count of 0 is lsl #0 in every shift: lsr and asr read 0 as 32.
    {"shifts by an immediate count and by a register",
     " lsl r0,r1,#2\n lsr r0,r1,#31\n asr r7,r6,#0\n lsr r0,r1,#0\n lsl r0,r1\n lsl r2,r2,r1\n lsr r3,r4\n"
     " asr r0,r1\n",
     {0x0088, 0x0FC8, 0x0037, 0x0008, 0x4088, 0x408A, 0x40E3, 0x4108},
     {}},
    {"shift faults",
     " lsl r0,r1,#32\n lsl r0,r1,#-1\n lsl r2,r3,r1\n lsl r8,r1\n lsl r0,r9,#1\n lsl r0,r1,#x\n lsl r0,#1\n"
     "x equ 1\n",
     {},
     {"2: Shift count must be in range 0 to 31", "3: Shift count must be in range 0 to 31",
      "4: Illegal addressing mode", "5: Illegal use of high register", "6: Illegal use of high register",
      "7: Expression must evaluate", "8: Illegal addressing mode"}},
};
INSTANTIATE_TEST_SUITE_P(Alu, ThumbStatements, ::testing::ValuesIn(AluCases));

// Immediate offsets are stored divided by the transfer size in a five-bit field, so the limits are
// 124 for words, 62 for halfwords and 31 for bytes, and an offset that is not a multiple of the
// size is refused. For the label loads, lit is at 8. The first ldr at 0 sees pc as 4; the second
// at 2 sees 6, rounded down to 4. Both are 4 bytes away, which is stored as 1.
const ThumbCase TransferCases[] = {
    {"immediate offsets scaled by the transfer size",
     " ldr r0,[r1,#4]\n ldr r0,[r1]\n str r2,[r3,#124]\n ldrb r0,[r1,#31]\n strb r0,[r1,#1]\n"
     " ldrh r0,[r1,#6]\n strh r0,[r1,#62]\n",
     {0x6848, 0x6808, 0x67DA, 0x7FC8, 0x7048, 0x88C8, 0x87C8},
     {}},
    {"register offsets, sp and pc",
     " ldr r0,[r1,r2]\n str r0,[r1,r2]\n ldrb r0,[r1,r2]\n strb r0,[r1,r2]\n ldrh r0,[r1,r2]\n"
     " strh r0,[r1,r2]\n ldsb r0,[r1,r2]\n ldsh r0,[r1,r2]\n ldr r0,[sp,#8]\n str r1,[sp]\n"
     " ldr r2,[sp,#1020]\n ldr r0,[pc,#8]\n ldr r0,[pc]\n",
     {0x5888, 0x5088, 0x5C88, 0x5488, 0x5A88, 0x5288, 0x5688, 0x5E88, 0x9802, 0x9100, 0x9AFF, 0x4802, 0x4800},
     {}},
    {"pc-relative loads of labels: from pc rounded down to a word",
     " ldr r0,lit\n ldr r1,lit\n nop\n nop\nlit dcd 0\n",
     {0x4801, 0x4901, Nop, Nop, 0, 0},
     {}},
    {"offsets a form cannot hold",
     " ldr r0,[r1,#6]\n ldr r0,[r1,#128]\n ldrb r0,[r1,#32]\n ldrh r0,[r1,#63]\n ldr r0,[r1,#-4]\n"
     " ldr r0,[sp,#2]\n ldr r0,[pc,#1024]\nback ldr r0,back\n ldr r0,[r1,#x]\nx equ 4\n",
     {},
     {"2: Illegal value (6)", "3: Illegal value (128)", "4: Illegal value (32)", "5: Illegal value (63)",
      "6: Illegal value (-4)", "7: Illegal value (2)", "8: Illegal value (1024)", "9: Illegal value (-4)",
      "10: Expression must evaluate"}},
    {"addressing modes a mnemonic does not have, and high registers",
     " ldsb r0,[r1]\n ldr r8,[r0]\n strb r0,[sp,#4]\n str r0,[pc,#4]\n str r0,x\n ldr r0,[r8]\n"
     " ldr r0,[r1,r8]\n ldr r0,[r1\n ldr r0,r1\n ldr r0,#4\n ldrb r0,=1\n ldr r0,[r1],#4\nx nop\n",
     {Nop},
     {"2: Illegal addressing mode", "3: Illegal use of high register", "4: Illegal addressing mode",
      "5: Illegal addressing mode", "6: Illegal addressing mode", "7: Illegal addressing mode",
      "8: Illegal addressing mode", "9: Illegal addressing mode", "10: Illegal addressing mode",
      "11: Illegal addressing mode", "12: Illegal addressing mode", "13: Illegal addressing mode"}},
};
INSTANTIATE_TEST_SUITE_P(Transfers, ThumbStatements, ::testing::ValuesIn(TransferCases));

// The register list is a bit mask, so the order it is written in does not matter: {r7,r4-r6} gives
// 0xF0. Bit 8 adds lr for push and pc for pop, as in 0xB50F and 0xBD10. A range must ascend, and
// text after a complete list is an error that also keeps the instruction from being stored.
const ThumbCase MultipleCases[] = {
    {"ldmia, stmia, push and pop",
     " ldmia r0!,{r1,r2}\n stmia r7!,{r0-r7}\n push {r0-r3,lr}\n pop {r4,pc}\n push {r7,r4-r6}\n pop {r0}\n",
     {0xC806, 0xC7FF, 0xB50F, 0xBD10, 0xB4F0, 0xBC01},
     {}},
    {"the write-back, the base and the lists",
     " ldmia r0,{r1}\n ldmia r8!,{r1}\n stmia r0!,{r8}\n push {pc}\n pop {lr}\n push {r3-r1}\n push {r0\n"
     " pop {r0} x\n stmia r0!,r1\n",
     {},
     {"2: Illegal addressing mode", "3: Illegal use of high register", "4: Error in multiple register list",
      "5: Error in multiple register list", "6: Error in multiple register list",
      "7: Error in multiple register list", "8: Error in multiple register list",
      "9: Unexpected characters at end of line", "10: Error in multiple register list"}},
};
INSTANTIATE_TEST_SUITE_P(Multiple, ThumbStatements, ::testing::ValuesIn(MultipleCases));

// Branch distances count from the instruction's address plus 4, in halfwords, so a branch to
// itself holds -2. In the distance row, back is at 0 and each refused statement stores nothing, so
// all of them are assembled at 2: b back+1 gives 1 - 6 = -5, and beq far gives 262 - 6 = 256, just
// over its limit of 254. For adr, pc is rounded down to 4 first, hence -4. In the first row, the
// space reserved by dsb adds to the distances but not to the expected halfwords.
const ThumbCase BranchCases[] = {
    {"branches to themselves and bl both ways",
     "x beq x\ny b y\n bl z\n dsb $FFC\nz bl x\n",
     {0xD0FE, 0xE7FE, 0xF000, 0xFFFE, 0xF7FE, 0xFFFC},
     {}},
    {"bx to any register, swi",
     " bx r0\n bx lr\n bx r8\n bx pc\n swi $12\n swi 255\n",
     {0x4700, 0x4770, 0x4740, 0x4778, 0xDF12, 0xDFFF},
     {}},
    {"adr to a word ahead of pc",
     " adr r0,x\n adr r7,x\n nop\n nop\nx nop\n",
     {0xA001, 0xA701, Nop, Nop, Nop},
     {}},
    {"distances a branch cannot reach",
     "back nop\nfar equ back+262\nfar2 equ back+2056\nfar3 equ back+$400010\n b back+1\n beq far\n b far2\n"
     " bl far3\n adr r0,back\n swi 256\n swi -1\n",
     {Nop},
     {"6: Illegal value (-5)", "7: Illegal value (256)", "8: Illegal value (2050)",
      "9: Illegal value (4194314)", "10: Illegal value (-4)", "11: Illegal value (256)",
      "12: Illegal value (-1)"}},
    {"operands a branch does not take",
     " b r0\n beq #4\n bx #1\n bx x\n bl\n b x,y\n adr r8,x\n swi #1\nx nop\n",
     {Nop},
     {"2: Illegal addressing mode", "3: Illegal addressing mode", "4: Illegal addressing mode",
      "5: Illegal addressing mode", "6: Unexpected end of line", "7: Illegal addressing mode",
      "8: Illegal use of high register", "9: Illegal addressing mode"}},
};
INSTANTIATE_TEST_SUITE_P(Branches, ThumbStatements, ::testing::ValuesIn(BranchCases));

// Each conditional branch has its condition in bits 8-11.
TEST(ThumbBranches, TheFourteenConditionsInTableOrder) {
  const char* const conditions[] = {"eq", "ne", "cs", "cc", "mi", "pl", "vs",
                                    "vc", "hi", "ls", "ge", "lt", "gt", "le"};
  std::string source = Code16;
  Halves expected;
  for (const char* c : conditions) {
    // Each branch targets its own label, so the offset byte is 0xFE in every one and the condition
    // field is all that varies.
    source += "x" + std::string(c) + " b" + c + " x" + c + "\n";
    // The number of entries so far serves as the condition number, so the conditions must stay in
    // encoding order: eq is 0 and gives 0xD0FE, le is 13 and gives 0xDDFE.
    expected.push_back(static_cast<std::uint16_t>(0xD0FE | (expected.size() << 8)));
  }
  SourceRun r = assemble_source(source);
  EXPECT_EQ(r.errors, Lines{});
  EXPECT_EQ(stored_halves(), expected);
}

// Here the instructions are stored in the source pass with an empty field and completed once the
// value is known. In the first row, x is at 24, so beq at 0 stores (24 - 4) / 2 = 10 and b at 2
// stores (24 - 6) / 2 = 9. In the second row, a value that does not fit is reported but its
// instruction remains, unlike a refusal in the source pass. The 1014 for ldr and adr is within
// reach of the format but is no multiple of 4.
const ThumbCase ForwardCases[] = {
    {"forward references completed in the second pass",
     " beq x\n b x\n bl x\n ldr r0,x\n adr r1,x\n add r2,pc,#y\n add r3,r3,#y\n ldr r4,[pc,#y]\n swi y\n"
     " mov r5,#y\n nop\nx nop\ny equ 8\n",
     {0xD00A, 0xE009, 0xF000, 0xF808, 0x4803, 0xA103, 0xA202, 0x3308, 0x4C02, 0xDF08, 0x2508, Nop, Nop},
     {}},
    {"second-pass faults leave the field zero",
     " beq far\n b far\n bl far2\n ldr r0,far3\n adr r0,far3\n add r0,sp,#y\n mov r0,#z\n swi z\n"
     "far equ $1000\nfar2 equ $800000\nfar3 equ $402\ny equ 2\nz equ 256\n",
     {0xD000, 0xE000, 0xF000, 0xF800, 0x4800, 0xA000, 0xA800, 0x2000, 0xDF00},
     {"2: Illegal value (4092)", "3: Illegal value (4090)", "4: Illegal value (8388600)",
      "5: Illegal value (1014)", "6: Illegal value (1014)", "7: Illegal value (2)", "8: Illegal value (256)",
      "9: Illegal value (256)"}},
};
INSTANTIATE_TEST_SUITE_P(ForwardReferences, ThumbStatements, ::testing::ValuesIn(ForwardCases));

}  // namespace
}  // namespace pkt::test
