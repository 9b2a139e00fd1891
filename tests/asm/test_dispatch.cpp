// Statement dispatch: the label field, the keyword-end rules, the order in which
// the opcode field is tried, the lower-case retry and the construct names.
#include <gtest/gtest.h>

#include "macros/constructs.h"
#include "source_run.h"

namespace pkt::test {
namespace {

using DispatchCase = SourceCase;

// Each row of the table below is assembled as a complete source, and the printed lines, the errors
// and the exit status are compared together. A row thus also fails on an extra error or an
// unexpected line of output.
class Dispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(Dispatch, AssemblesAsExpected) {
  const DispatchCase& c = GetParam();
  SourceRun r = assemble_source(c.source);
  EXPECT_EQ(r.printed, c.printed) << c.what;
  EXPECT_EQ(r.errors, c.errors) << c.what;
  EXPECT_EQ(r.status, c.errors.empty() ? 0 : 3) << c.what;
}

// The columns are the description, the source, the lines printed by inform, and the errors as
// "line: message". Many rows use def(name) as a probe: it prints -1 when the label was defined. In
// "x=5" no blank ends the name before the '=', so the whole field is looked up as one name and is
// not recognised.
const DispatchCase DispatchCases[] = {
    // '=' is a keyword with operands: a blank must follow it.
    {"x = 5 assigns", "x = 5\n inform 0,\"%d\",x\n", {"5"}, {}},
    {"x= 5 assigns", "x= 5\n inform 0,\"%d\",x\n", {"5"}, {}},
    {"x=5 is a macro name", "x=5\n", {}, {"1: Op-code not recognised"}},
    {"x =5 is a macro name", "x =5\n", {}, {"1: Op-code not recognised"}},
    {"= alone", "x =\n", {}, {"1: Unexpected end of line"}},
    // Labels.
    {"label alone", "lab\n inform 0,\"%d\",def(lab)\n", {"-1"}, {}},
    {"label after blanks", "   lab: nolist\n inform 0,\"%d\",def(lab)\n", {"-1"}, {}},
    {"label with colon", "lab: nolist\n inform 0,\"%d\",def(lab)\n", {"-1"}, {}},
    {"local label after blanks", "  @here:\n inform 0,\"%d\",def(@here)\n", {"-1"}, {}},
    {"two labels",
     "lab1 lab2: nolist\n inform 0,\"%d\",def(lab1)\n",
     {"-1"},
     {"1: more than one label specified"}},
    {"illegal label", "1abc nolist\n+x\n", {}, {"1: Illegal label", "2: Illegal label"}},
    {"label twice", "lab\nlab nolist\n", {}, {"2: Label 'lab' multiply defined"}},
    {"case-option line without a case", "=1\n", {}, {"1: Unexpected case option outside case statement"}},
    // An opcode field that cannot start a name is no label after blanks.
    {"colon after a label", "x : nop\n inform 0,\"%d\",def(x)\n", {"-1"}, {"1: Op-code not recognised"}},
    {"colon alone", " : nop\n", {}, {"1: Op-code not recognised"}},
    // Keyword-end rules.
    {"bare keyword ignores what follows a blank", " nolist junk\n", {}, {}},
    {"bare keyword followed by punctuation",
     " nolist,\n nolist+1\n",
     {},
     {"1: Op-code not recognised", "2: Op-code not recognised"}},
    {"longer name than a bare keyword",
     " nolistx\n nolist.w\n",
     {},
     {"1: Op-code not recognised", "2: Op-code not recognised"}},
    {"keyword needing operands at the end of the line",
     " equ\nx equ\n inform\n",
     {},
     {"1: Unexpected end of line", "2: Unexpected end of line", "3: Unexpected end of line"}},
    {"longer name than a keyword with operands",
     "x equx 1\n inform,0\n",
     {},
     {"1: Op-code not recognised", "2: Op-code not recognised"}},
    {"optional operands may be missing", " list\n list +\n end\n", {}, {}},
    {"directive that names a label without one",
     " equ 5\n set 1\n equs \"a\"\n",
     {},
     {"1: Statement must have a label", "2: Statement must have a label", "3: Statement must have a label"}},
    // Unknown op-codes, in any case.
    {"unknown op-code",
     " frobnicate\n $12\n",
     {},
     {"1: Op-code not recognised", "2: Op-code not recognised"}},
    {"directives are found in upper case", " opt c+\n NOLIST\n Inform 0,\"ok\"\n", {"ok"}, {}},
    {"upper case that is no directive either", " opt c+\n NOLISTX\n", {}, {"2: Op-code not recognised"}},
};

INSTANTIATE_TEST_SUITE_P(Statements, Dispatch, ::testing::ValuesIn(DispatchCases));

// Without the option both spellings fold to lower case, so the second equate collides with the
// first and the message shows 'start'. With c+ they are two symbols holding 1 and 2.
TEST(DispatchNames, CaseRuleDecidesWhetherNamesDiffer) {
  SourceRun folded = assemble_source("Start equ 1\nSTART equ 2\n");
  EXPECT_EQ(folded.errors, Lines{"2: Label 'start' multiply defined"});

  SourceRun exact = assemble_source(" opt c+\nStart equ 1\nSTART equ 2\n inform 0,\"%d %d\",Start,START\n");
  EXPECT_EQ(exact.errors, Lines{});
  EXPECT_EQ(exact.printed, Lines{"1 2"});
}

// The probe asks whether @l, defined under "start", is still visible: -1 means the scope is open,
// 0 that it was closed. A plain label closes it, while a label on equ, set or equs does not. With
// option d+ the same "x equ 5" does close it, so its result changes from -1 to 0. A local label on
// an equate leaves it open.
TEST(DispatchScopes, NonLocalLabelsCloseTheLocalScopeUnlessTheyNameAnEquate) {
  const char* probe = " inform 0,\"%d\",def(@l)\n";
  struct Case {
    const char* between;  // what comes between the local label and the probe
    const char* options;
    const char* printed;
  } cases[] = {
      {"next nolist\n", "", "0"}, {"next\n", "", "0"},          {"x equ 5\n", "", "-1"},
      {"y set 1\n", "", "-1"},    {"s equs \"t\"\n", "", "-1"}, {"x equ 5\n", " opt d+\n", "0"},
      {"@m equ 1\n", "", "-1"},
  };
  for (const Case& c : cases) {
    // The options go in front so that they are in force before "start" opens the scope.
    std::string src = std::string(c.options) + "start nolist\n@l equ 1\n" + c.between + probe;
    SourceRun r = assemble_source(src);
    EXPECT_EQ(r.errors, Lines{}) << c.between;
    EXPECT_EQ(r.printed, Lines{c.printed}) << c.between << c.options;
  }
}

// Inside the module, "next" does not close the scope, so the first probe prints -1. After modend
// and another plain label the name is out of reach and the second prints 0.
TEST(DispatchScopes, LocalLabelsBelongToTheWholeModule) {
  SourceRun r = assemble_source(
      " module\nstart nolist\n@l equ 1\nnext nolist\n inform 0,\"%d\",def(@l)\n modend\n"
      "after nolist\n inform 0,\"%d\",def(@l)\n");
  EXPECT_EQ(r.errors, Lines{});
  EXPECT_EQ(r.printed, (Lines{"-1", "0"}));
}

// The 0 shows that "next" ended the first scope. The second @loop is therefore a new symbol: it
// raises no multiply defined error and yields its own value, 2.
TEST(DispatchScopes, LocalLabelsOfTwoScopesAreTwoSymbols) {
  SourceRun r = assemble_source(
      "start nolist\n@loop equ 1\nnext nolist\n inform 0,\"%d\",def(@loop)\n@loop equ 2\n"
      " inform 0,\"%d\",@loop\n");
  EXPECT_EQ(r.errors, Lines{});
  EXPECT_EQ(r.printed, (Lines{"0", "2"}));
}

// The enumerators must run from 1 to 14 without a gap and in the order of this list, because the
// test casts plain numbers to the kind.
TEST(ConstructNames, EveryKindHasItsMessageName) {
  const char* names[] = {"if",   "elseif", "else",    "endif/endc", "rept", "endr", "while",
                         "endw", "case",   "endcase", "macro",      "endm", "do",   "until"};
  // Kinds count from 1 and the array from 0, hence the index kind - 1.
  for (int kind = 1; kind <= 14; ++kind)
    EXPECT_STREQ(construct_name(static_cast<ConstructKind>(kind)), names[kind - 1]);
}

}  // namespace
}  // namespace pkt::test
