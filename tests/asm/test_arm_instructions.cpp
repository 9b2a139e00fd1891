// ARM instructions assembled in whole in-process runs: recognition of
// mnemonics and suffixes, the operand readers, every instruction class with its
// addressing modes, and the messages of the source pass, each row checking the
// words stored and the errors reported.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "code_store.h"
#include "emit/record_reader.h"
#include "source_run.h"

namespace pkt::test {
namespace {

using Words = std::vector<std::uint32_t>;

// One row of the tables below. Source, words and errors describe the same run, so a change to a
// source line usually moves all three: a word or line added in front shifts the pc-relative fields
// and the line numbers behind it.
struct ArmCase {
  const char* what;
  // Owned text, because some rows join literals with nops(n); a plain pointer into such a
  // temporary would dangle once the table is built.
  std::string source;
  Words words;  // the code store after the run
  Lines errors;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of ArmCase.
// Without it a failing parameter would be printed as raw bytes instead of by its name.
void PrintTo(const ArmCase& c, std::ostream* os) { *os << c.what; }

// Reads the store the last run left behind, so call it before anything else is assembled. The
// values are little-endian: the bytes 00 00 A0 E1 come back as 0xE1A00000.
Words stored_words() {
  // A store that ends in the middle of a word cannot be compared as words. Thumb code passes here
  // only when padded: the lone halfword 0x4088 in the code16 row becomes 0x00004088 because code32
  // aligns the next instruction. This is EXPECT because gtest's fatal assertions need a function
  // that returns void.
  EXPECT_EQ(code_store_bytes().size() % 4, 0u);
  return code_store_values(4);
}

// Checks errors and words for every row, so a fault row also proves that the refused statements
// stored nothing, and a good row that nothing was reported. Lines printed by the source are not
// compared.
void expect_case(const ArmCase& c) {
  // Has to come first: the words checked below are taken from what this run leaves in the code
  // store, not from the returned result.
  SourceRun r = assemble_source(c.source);
  EXPECT_EQ(r.errors, c.errors) << c.what;
  EXPECT_EQ(stored_words(), c.words) << c.what << std::hex;
}

// n copies of a nop line.
std::string nops(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += " nop\n";
  return s;
}

// The word of mov r0,r0. Rows use nop as a filler of known size and as a place to hang a label, so
// it turns up in many expected lists.
constexpr std::uint32_t Nop = 0xE1A00000;

// An empty fixture that carries the row. All four tables feed the one test body, and each
// instantiation needs a prefix of its own to keep the test names apart.
class ArmStatements : public ::testing::TestWithParam<ArmCase> {};
TEST_P(ArmStatements, AssembleAsExpected) { expect_case(GetParam()); }

// Rows where a name could be split in more than one way. bleq is bl with eq (0x0B......) while ble
// is b with le (0xDA......), and ldrhs is ldr with hs, not ldrh with an s. Branch fields count
// words from the instruction's address plus 8: in the first row x is at 24, so blt at 0 holds (24
// - 0 - 8) / 4 = 4, and bllo at 20 holds -1, stored as FFFFFF.
const ArmCase RecognitionCases[] = {
    {"b and bl before conditions starting with l",
     " blt x\n bllt x\n ble x\n bleq x\n blo x\n bllo x\nx nop\n",
     {0xBA000004, 0xBB000003, 0xDA000002, 0x0B000001, 0x3A000000, 0x3BFFFFFF, Nop},
     {}},
    {"hs and lo are cs and cc; no condition is al",
     " addhs r0,r1,r2\n addcs r0,r1,r2\n add r0,r1,r2\n addlo r0,r1,r2\n addal r0,r1,r2\n addnv r0,r1,r2\n",
     {0x20810002, 0x20810002, 0xE0810002, 0x30810002, 0xE0810002, 0xF0810002},
     {}},
    {"condition before the other suffixes",
     " ldreqb r0,[r1]\n ldrbt r0,[r1],#1\n addeqs r0,r0,r0\n ldmeqfd sp!,{r0}\n adreql r0,x\nx nop\n",
     {0x05D10000, 0xE4F10001, 0x00900000, 0x08BD0001, 0x028F0000, 0x02800000, Nop},
     {}},
    {"suffixes out of order are other names",
     " ldrtb r0,[r1]\n strsb r0,[r1]\n strsh r0,[r1]\n addseq r0,r0,r0\n cmps r0,r1\n ldm r0,{r1}\n",
     {},
     {"1: Op-code not recognised", "2: Op-code not recognised", "3: Op-code not recognised",
      "4: Op-code not recognised", "5: Op-code not recognised", "6: Op-code not recognised"}},
    {"a condition that is also a suffix reads as the condition",
     " ldrhs r0,[r1]\n ldrhsh r0,[r1]\n adrle r0,x\nx nop\n",
     {0x25910000, 0x21D100B0, 0xD24F0004, Nop},
     {}},
    {"upper case under c+ after the lower-case retry",
     " opt c+\n ADDEQS R0,R1,#1\n LdrEqB R0,[R1]\n",
     {0x02910001, 0x05D10000},
     {}},
    {"a longer name is not the instruction",
     " addx r0,r1,r2\n nopx\n bxx r0\n",
     {},
     {"1: Op-code not recognised", "2: Op-code not recognised", "3: Op-code not recognised"}},
    {"nop takes nothing and ignores what follows a blank", " nop\n nop r0,junk\n", {Nop, Nop}, {}},
    {"a mnemonic without its operands",
     " add\n b\n swi\n",
     {},
     {"1: Unexpected end of line", "2: Unexpected end of line", "3: Unexpected end of line"}},
    {"code16 selects the Thumb mnemonics; code32 returns",
     " code16\n lsl r0,r1\n code32\n lsl r0,r1\n mov r0,r1\n",
     {0x00004088, 0xE1A00001},
     {"4: Op-code not recognised"}},
};
INSTANTIATE_TEST_SUITE_P(Recognition, ArmStatements, ::testing::ValuesIn(RecognitionCases));

const ArmCase OperandCases[] = {
    // Registers.
    {"register equates, and names that are not registers",
     "acc equr 5\nx nop\n mov acc,r1\n mov r0,x\n mov r0,y\ny equr 3\n mov r0,#r1\n",
     {Nop, 0xE1A05001},
     {"4: Illegal register", "5: Illegal register", "7: Illegal use of register equate"}},
    {"a string equate or macro parameter stands for its text",
     "reg equs \"r3\"\n mov reg,r1\n stmfd sp!,{reg-r5}\nmv macro dst,src\n mov dst,src\n endm\n mv r2,r3\n"
     "num equs \"5\"\n mov num,r0\n",
     {0xE1A03001, 0xE92D0038, 0xE1A02003},
     {"9: Illegal register"}},
    {"register equates above 15",
     "big equr 16\nneg equr -1\n mov r0,big\n mov neg,r0\n",
     {},
     {"3: Register number (16) must be in range 0 to 15",
      "4: Register number (-1) must be in range 0 to 15"}},
    // Shifts.
    {"shift types and amounts",
     " mov r0,r1,lsr #32\n mov r0,r1,asr #32\n mov r0,r1,rrx\n mov r0,r1,asl #3\n mov r0,r1,ror r2\n"
     " mov r0,r1,lsl #0\n mov r0,r1,ror #31\n",
     {0xE1A00021, 0xE1A00041, 0xE1A00061, 0xE1A00181, 0xE1A00271, 0xE1A00001, 0xE1A00FE1},
     {}},
    {"shift amounts out of range",
     " mov r0,r1,lsl #32\n mov r0,r1,ror #0\n mov r0,r1,lsr #0\n mov r0,r1,asr #33\n mov r0,r1,lsl #-1\n",
     {},
     {"1: Illegal shift value", "2: Illegal shift value", "3: Illegal shift value", "4: Illegal shift value",
      "5: Illegal shift value"}},
    {"shift names keep the case of their first two letters",
     " opt c+\n mov r0,r1,Lsl #2\n mov r0,r1,lsL #2\n mov r0,r1,LSL #2\n mov r0,r1,lSL #2\n",
     {0xE1A00101, 0xE1A00101},
     {"2: Shift type not recognised", "5: Shift type not recognised"}},
    {"shift faults",
     " mov r0,r1,lsx #2\n mov r0,r1,r2\n mov r0,r1,lsl x\n mov r0,r1,lsl #y\ny equ 2\n",
     {},
     {"1: Shift type not recognised", "2: Shift type not recognised", "3: Illegal register",
      "4: Expression must evaluate"}},
    // Status register names.
    {"psr names and fields",
     " msr cpsr_flg,r0\n msr CPSR_flg,r0\n msr spsr_all,r1\n msr cpsr,r2\n msr cpsr_ctl,r0\n msr cpsr_c,r0\n"
     " msr cpsr_fc,r0\n msr cpsr_cf,r0\n msr cpsr_f,r0\n msr spsr_f,#0xF0000000\n mrs r0,spsr\n mrs "
     "r1,CPSR\n",
     {0xE128F000, 0xE128F000, 0xE169F001, 0xE129F002, 0xE129F000, 0xE129F000, 0xE129F000, 0xE129F000,
      0xE128F000, 0xE368F20F, 0xE14F0000, 0xE10F1000},
     {}},
    {"psr faults",
     " msr cpsr_x,r0\n mrs r0,cpsr_flg\n msr cpsr,#1\n msr xpsr,r0\n msr cpsr_c,#1\n msr cpsr_flg,#0x101\n"
     " mrs r0,spsr_all\n msr cpsr_al,r0\n",
     {},
     {"1: Bad PSR register name", "2: _flg cannot be specified for opcode mrs", "3: Illegal register",
      "4: Bad PSR register name", "5: Illegal register", "6: Operand value 257 cannot be represented",
      "7: _flg cannot be specified for opcode mrs", "8: Bad PSR register name"}},
    // Coprocessor fields.
    {"coprocessor fields",
     " mcr p15,0,r0,c1,c0,0\n mrc p15,7,r0,c1,c0\n cdp p1,15,c1,c2,c3,7\n cdp p14,0,c15,c0,c0\n",
     {0xEE010F10, 0xEEF10F10, 0xEEF211E3, 0xEE00FE00},
     {}},
    {"coprocessor field faults",
     " mcr 15,0,r0,c1,c0,0\n mcr p16,0,r0,c1,c0,0\n mrc p15,8,r0,c1,c0,0\n cdp p1,0,c1,c2,c3,8\n"
     " mcr p15,0,r0,c1,c0,x\n mcr p15,0,r0,1,c0\n cdp p1,16,c1,c2,c3\n mcr p15,0,c0,c1,c0\n",
     {},
     {"1: Error in co-processor instruction format", "2: Error in co-processor instruction format",
      "3: Error in co-processor instruction format", "4: Error in co-processor instruction format",
      "5: Error in co-processor instruction format", "6: Error in co-processor instruction format",
      "7: Error in co-processor instruction format", "8: Illegal register"}},
    // Separators and the end of the line.
    {"separators",
     " add r0,#1\n add r0,r1\n add r0,r1,\n mov r0,r1]\n mov r0 r1\n",
     {},
     {"1: Expected comma after operand", "2: Expected comma after operand", "3: Unexpected end of line",
      "4: Unexpected characters at end of line", "5: Illegal register"}},
};
INSTANTIATE_TEST_SUITE_P(Operands, ArmStatements, ::testing::ValuesIn(OperandCases));

// An immediate is eight bits rotated right by an even count: 0x3FC is 0xFF rotated by 30, stored
// as FFF, while 0x101 spans nine bits and is refused. Label operands become distances from the
// instruction's address plus 8. In the halfword fault row ldrh is at 256 and x at 0, giving -264,
// beyond the 255 allowed. In the adrl row far is 0x10010 and the instruction is at 12, so the
// distance 0xFFFC splits into 0xFC and 0xFF00; here is only 28 bytes back and takes one word.
const ArmCase ClassCases[] = {
    // Data processing.
    {"operand 2 forms",
     " mov r0,#0x3FC\n mvn r0,#0\n cmp r0,#256\n teq r1,r2\n add r0,r1,r2,lsl r3\n rsbs r0,r0,#0\n"
     " bic r0,r0,#0x104\n tst r0,#0xF000000F\n",
     {0xE3A00FFF, 0xE3E00000, 0xE3500C01, 0xE1310002, 0xE0810312, 0xE2700000, 0xE3C00F41, 0xE31002FF},
     {}},
    {"immediates no rotation holds",
     " mov r0,#0x101\n mov r0,#-1\n add r0,r0,#0x12345678\n",
     {},
     {"1: Operand value 257 cannot be represented", "2: Operand value -1 cannot be represented",
      "3: Operand value 305419896 cannot be represented"}},
    // Multiply.
    {"multiply",
     " mul r0,r1,r2\n mla r0,r1,r2,r3\n muls r4,r5,r6\n umull r0,r1,r2,r3\n smlaleqs r4,r5,r6,r7\n",
     {0xE0000291, 0xE0203291, 0xE0140695, 0xE0810392, 0x00F54796},
     {}},
    // Single transfers.
    {"single transfer addressing modes",
     " ldr r0,[r1,#-4]\n ldr r0,[r1]\n str r0,[r1,#4]!\n ldr r0,[r1],#4\n ldr r0,[r1,r2]\n"
     " ldr r0,[r1,-r2,lsl #2]!\n ldr r0,[r1],-r2,asr #3\n strb r0,[r1,+r2]\n ldrt r0,[r1],#4\n ldrt r0,[r1]\n"
     " strbt r0,[r1],r2\n ldr r0,[r1,#-0]\n",
     {0xE5110004, 0xE5910000, 0xE5A10004, 0xE4910004, 0xE7910002, 0xE7310102, 0xE61101C2, 0xE7C10002,
      0xE4B10004, 0xE4B10000, 0xE6E10002, 0xE5910000},
     {}},
    {"single transfer to a label behind",
     "x nop\n ldr r0,x\n strb r1,x\n",
     {Nop, 0xE51F000C, 0xE54F1010},
     {}},
    {"single transfer faults",
     "x nop\n ldr r0,[r1,#4096]\n ldr r0,[r1,#-5000]\n ldrt r0,[r1,#4]\n ldr r0,[r1,r2,lsl r3]\n"
     " ldr r0,[r1\n ldr r0,[r1,#4\n str r0,=5\n ldrh r0,=5\n ldrt r0,x\n ldrbt r0,[r1,r2]!\n ldr r0,[r1]!\n",
     {Nop},
     {"2: Operand value (4096) must be in range 0 to 4095",
      "3: Operand value (5000) must be in range 0 to 4095",
      "4: Translate output mode not available with pre-indexing", "5: Shift must be by immediate value",
      "6: Missing or misplaced ']'", "7: Missing or misplaced ']'", "8: Illegal addressing mode",
      "9: Illegal addressing mode", "10: Translate output mode not available with pre-indexing",
      "11: Translate output mode not available with pre-indexing",
      "12: Unexpected characters at end of line"}},
    {"halfword and signed transfers",
     " ldrh r0,[r1,#0x1F]\n ldrh r0,[r1]\n strh r0,[r1,-r2]!\n ldrsb r0,[r1],#-255\n ldrsh r0,[r1,+r2]\n"
     " ldreqsh r0,[r1],r2\n strh r3,[r4,#-0x80]!\n",
     {0xE1D101BF, 0xE1D100B0, 0xE12100B2, 0xE0510FDF, 0xE19100F2, 0x009100F2, 0xE16438B0},
     {}},
    {"halfword transfer faults",
     "x nop\n" + nops(63) +
         " ldrh r0,x\n ldrh r0,[r1,#256]\n ldrh r0,[r1,r2,lsl #1]\n ldrh r0,=1\n"
         " ldrsb r0,[r1,#-256]\n ldrh r0,[r1\n",
     Words(64, Nop),
     {"65: Operand value (264) must be in range 0 to 255",
      "66: Operand value (256) must be in range 0 to 255", "67: Missing or misplaced ']'",
      "68: Illegal addressing mode", "69: Operand value (256) must be in range 0 to 255",
      "70: Missing or misplaced ']'"}},
    // Block transfers.
    {"block transfer modes",
     " stmfd sp!,{r0-r3,lr}\n ldmfd sp!,{r0-r3,pc}^\n ldmia r0,{r5,r1,r1}\n stmed r0,{r1}\n ldmea r0,{r1}\n"
     " ldmib r0!,{r0-r15}\n stmfa r0,{r1}\n ldmfa r0,{r1}\n stmea r0,{r1}\n ldmed r0,{r1}\n stmdb r0,{r1}\n"
     " ldmda r0,{r1}\n",
     {0xE92D400F, 0xE8FD800F, 0xE8900022, 0xE8000002, 0xE9100002, 0xE9B0FFFF, 0xE9800002, 0xE8100002,
      0xE8800002, 0xE9900002, 0xE9000002, 0xE8100002},
     {}},
    {"register list faults",
     " ldmia r0,{r3-r1}\n ldmia r0,r1\n ldmia r0,{r1\n ldmia r0,{r1|r2}\n stmia r0,{r1,x}\n",
     {},
     {"1: Error in multiple register list", "2: Error in multiple register list",
      "3: Error in multiple register list", "4: Error in multiple register list", "5: Illegal register"}},
    // Branches, swi, swap.
    {"branch back 40 bytes",
     "x nop\n" + nops(9) + " b x\n",
     [] {
       // x and nine more nops put the branch at 40.
       Words w(10, Nop);
       // The distance is 0 - 40 - 8 = -48 bytes, or -12 words, whose low 24 bits are FFFFF4.
       w.push_back(0xEAFFFFF4);
       return w;
     }(),
     {}},
    {"branch out of range",
     "far equ 0x2100000\n b far\n",
     {},
     {"2: Branch (34603000 bytes) is out of range"}},
    {"bx, swi and swp",
     " bx lr\n bxeq r0\n swi 0x123456\n swp r0,r1,[r2]\n swpb r0,r1,[r2]\n",
     {0xE12FFF1E, 0x012FFF10, 0xEF123456, 0xE1020091, 0xE1420091},
     {}},
    {"swi and swp faults",
     " swi -1\n swi 0x1000000\n swp r0,r1,r2\n swp r0,r1,[r2,#0]\n",
     {},
     {"1: Illegal value (-1)", "2: Illegal value (16777216)", "3: Illegal addressing mode",
      "4: Illegal addressing mode"}},
    // Coprocessor transfers.
    {"coprocessor transfer addressing modes",
     "x nop\n ldc p1,c2,[r3,#-2]\n stcl p2,c3,[r4],#8\n ldc p1,c2,[r3]\n ldceq p1,c2,[r3,#255]!\n ldc "
     "p1,c2,x\n"
     " ldc p1,c2,y\n nop\ny nop\n",
     {Nop, 0xED132102, 0xECE43208, 0xED932100, 0x0DB321FF, 0xED1F2107, 0xED9F2100, Nop, Nop},
     {}},
    {"coprocessor transfer faults",
     "x equ 14\n ldc p1,c2,[r3,r4]\n ldc p1,c2,[r3,#4\n ldc p1,c2,[r3],r4\n ldc p1,c2,[r3,#256]\n ldc "
     "p1,c2,x\n"
     " ldc p1,c2,r3\n",
     {},
     {"2: Illegal addressing mode for co-pro op", "3: Illegal addressing mode for co-pro op",
      "4: Illegal addressing mode for co-pro op", "5: Operand value (256) must be in range 0 to 255",
      "6: Illegal value (6)", "7: Illegal use of register equate"}},
    // adr and adrl.
    {"adr and adrl with known targets",
     "here nop\n nop\n adr r0,here\nfar equ 0x10010\n adrl r1,far\n adrl r2,here\n",
     {Nop, Nop, 0xE24F0010, 0xE28F10FC, 0xE2811CFF, 0xE24F201C},
     {}},
    {"adr and adrl faults",
     "x equ 0x12345678\n adrl r0,x\n adr r0,x\n adr r0,8,y\n",
     {},
     {"2: Operand value 305419888 cannot be represented", "3: Operand value 305419888 cannot be represented",
      "4: Unexpected characters at end of line"}},
};
INSTANTIATE_TEST_SUITE_P(Classes, ArmStatements, ::testing::ValuesIn(ClassCases));

// Fields whose value comes later, completed by the second pass with the same rules.
const ArmCase ForwardCases[] = {
    {"each patched field",
     " b x\n bl x\n mov r0,#y\n ldr r0,x\n ldrh r0,x\n swi y\n ldc p1,c2,x\n adr r0,x\n nop\nx nop\ny equ "
     "0x3FC\n",
     {0xEA000007, 0xEB000006, 0xE3A00FFF, 0xE59F0010, 0xE1DF00BC, 0xEF0003FC, 0xED9F2101, 0xE28F0000, Nop,
      Nop},
     {}},
    {"adrl to a later label takes two words",
     " adrl r0,z\n nop\n nop\nz nop\n",
     {0xE28F0000, 0xE2800008, Nop, Nop, Nop},
     {}},
    {"adrl to a far later label", " adrl r0,x\nx equ 0x10004\n", {0xE28F00FC, 0xE2800CFF}, {}},
    {"second-pass faults leave the field zero",
     " mov r0,#y\n b far\n adr r0,far\n swi z\n ldr r0,far\nfar equ 0x2100000\ny equ 0x101\nz equ -1\n",
     {0xE3A00000, 0xEA000000, 0xE20F0000, 0xEF000000, 0xE51F0000},
     {"1: Operand value 257 cannot be represented", "2: Illegal value (8650749)",
      "3: Operand value 34602992 cannot be represented", "4: Illegal value (-1)",
      "5: Operand value (34602984) must be in range 0 to 4095"}},
};
// Unlike a first-pass refusal, a second-pass fault keeps the instruction's word, so the last row
// lists words as well as errors. The bits that choose add or sub for adr, and up or down for ldr,
// stay clear too. Its branch error gives words, not bytes: (0x2100000 - 4 - 8) / 4 = 8650749.
INSTANTIATE_TEST_SUITE_P(ForwardReferences, ArmStatements, ::testing::ValuesIn(ForwardCases));

// A statement abandoned after its unknown operand was read leaves no patch:
// the next instruction's field would be completed with the wrong value.
TEST(ArmPatches, AnAbandonedStatementQueuesNoPatch) {
  // Both faulty lines break off after #later has been read, one at a stray ']' and one at text
  // behind '!'. later is defined last, so its value is still unknown at that point. The mov is the
  // instruction a leftover patch would hit.
  SourceRun r = assemble_source(" add r0,r1,#later]\n ldr r0,[r1,#later]!x\n mov r1,r2\nlater equ 4\n");
  EXPECT_EQ(r.errors,
            (Lines{"1: Unexpected characters at end of line", "2: Unexpected characters at end of line"}));
  // Looks through the records of the run itself, so a queued patch is caught even if it would not
  // change the stored word.
  for (const Record& rec : run_records()) EXPECT_FALSE(is_patch_code(rec.code)) << int(rec.code);
  // The mov is the only word, so the abandoned statements stored no part of themselves either.
  EXPECT_EQ(stored_words(), Words{0xE1A01002});
}

// nop is stored where the location is; every other instruction is word
// aligned first, and its label moves with it.
TEST(ArmAlignment, InstructionsAlignTheirLabelButNopDoesNot) {
  // The nop fills 1 to 4 and leaves the location at 5; mov then moves up to 8. Defining lab before
  // aligning would make inform print 5.
  SourceRun r = assemble_source(" org 1\n nop\nlab mov r0,r1\n inform 0,\"%d\",lab\n");
  EXPECT_EQ(r.errors, Lines{});
  EXPECT_EQ(r.printed, Lines{"8"});
  // Compared as bytes because the eleven here do not divide into words. The store begins with the
  // nop at 1, with nothing for the byte org skipped; the three zeros are the padding at 5 to 7.
  EXPECT_EQ(code_store_bytes(),
            (std::vector<std::uint8_t>{0x00, 0x00, 0xA0, 0xE1, 0, 0, 0, 0x01, 0x00, 0xA0, 0xE1}));
  // code16 pads to a halfword, code32 to a word.
  r = assemble_source(" org 1\n code16\n code32\n nop\n");
  EXPECT_EQ(r.errors, Lines{});
  // code16 pads 1 to 2 with one byte and code32 pads 2 to 4 with two, which makes the three zeros.
  // The nop then lands on 4 because of code32, not by aligning itself.
  EXPECT_EQ(code_store_bytes(), (std::vector<std::uint8_t>{0, 0, 0, 0x00, 0x00, 0xA0, 0xE1}));
}

// Both directives sit at location 0, which is already aligned, so no padding mixes with the
// records under test.
TEST(ArmModes, Code16AndCode32RecordTheInstructionSet) {
  SourceRun r = assemble_source(" code16\n code32\n");
  EXPECT_EQ(r.errors, Lines{});
  std::vector<std::uint8_t> codes, sets;
  for (const Record& rec : run_records()) {
    codes.push_back(rec.code);
    // The instruction set is read only from records with this code; the others are checked by code
    // alone.
    if (rec.code == RecInstructionSet) sets.push_back(rec.instruction_set);
  }
  // The whole list is compared, so an extra or repeated record fails too. The first record is the
  // one from code16: a run does not open with a record for its starting ARM mode.
  EXPECT_EQ(codes, (std::vector<std::uint8_t>{RecInstructionSet, RecLineMark, RecInstructionSet, RecEnd}));
  EXPECT_EQ(sets, (std::vector<std::uint8_t>{InstructionSetThumb, InstructionSetArm}));
}

}  // namespace
}  // namespace pkt::test
