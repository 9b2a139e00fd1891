// Macros and short macros: definitions, calls with their parameter slots, lists
// and escapes, local, shift, mexit and purge, and the faults of each.
#include <gtest/gtest.h>
#include <string>

#include "source_run.h"

namespace pkt::test {
namespace {

// Small sources define and call macros, and the text printed by inform shows what each parameter,
// escape or count expanded to. The expected lists hold that output and the diagnostics, each in
// order. A fault met while a macro body runs is reported at the line of the outermost call in the
// source, not at the body line, whereas a fault in a definition has the line where it stands.
// Cases that need an included file or recursion without end follow the table as separate tests.
class Macros : public ::testing::TestWithParam<SourceCase> {};
TEST_P(Macros, AssembleAsExpected) { expect_source_case(GetParam()); }

// A trailing comma opens an empty slot, so "m a," has narg 2 while a bare "m" has 0. Shifting a
// list lowers its narg: {x,<y,z>,'w'} gives 3, then 2, and 0 after two more shifts; a shift
// without operand moves the slots but leaves narg at 3. In the slot number row the backslash after
// \1 ends the number and is dropped, so \1\2 gives "a2", while \12 is the twelfth parameter, l. In
// the local row "m 2" calls itself down to 0 before printing, so the innermost tmp comes first: 0,
// 1, 2.
const SourceCase MacroCases[] = {
    // Parameters.
    {"suffix, slots and narg",
     "m macro\n inform 0,\"[\\0][\\1][\\2] %d\",narg\n endm\n m.w a,b\n m\n m a,\n m ,b\n",
     {"[w][a][b] 2", "[][][] 0", "[][a][] 2", "[][][b] 2"},
     {}},
    {"a bracketed parameter",
     "m macro\n inform 0,\"[\\1][\\2] %d\",narg\n endm\n m <a,b>,c\n",
     {"[a,b][c] 2"},
     {}},
    {"a string parameter keeps its commas",
     "m macro\n inform 0,\"%d %d\",strlen(\\1),narg\n endm\n m 'x,y',z\n",
     {"3 2"},
     {}},
    {"a list parameter and shift",
     "m macro\n inform 0,\"\\1 %d\",narg(1)\n shift 1\n inform 0,\"\\1 %d\",narg(1)\n shift 1\n shift 1\n "
     "inform "
     "0,\"[\\1] %d\",narg(1)\n endm\n m {x,<y,z>,'w'}\n",
     {"x 3", "y,z 2", "[] 0"},
     {}},
    {"shift without operand",
     "m macro\n shift\n inform 0,\"\\1,\\2 %d\",narg\n endm\n m a,b,c\n",
     {"b,c 3"},
     {}},
    {"shift of a named parameter", "m macro p\n shift p\n inform 0,\"\\p\"\n endm\n m {u,v}\n", {"v"}, {}},
    {"a brace after the start of a parameter is text",
     "m macro\n inform 0,\"\\1 %d\",narg\n endm\n m a{b\n",
     {"a{b 1"},
     {}},
    {"named parameters shadow other names",
     "x equ 5\nm macro x\n inform 0,\"%d\",x\n endm\n m 7\n inform 0,\"%d\",x\n",
     {"7", "5"},
     {}},
    {"\\* takes the label of a * macro",
     "m macro *,n\n inform 0,\"\\*=\\n\"\n endm\ntbl m 4\n inform 0,\"%d\",def(tbl)\n",
     {"tbl=4", "0"},
     {}},
    {"\\_ is the operand text as written",
     "m macro\n inform 0,\"[\\_]\"\n endm\n m a, 'b;c'  ; note\n",
     {"[a, 'b;c']"},
     {}},
    // Escapes.
    {"\\@ numbers the calls",
     "m macro\nlab\\@ equ \\1\n endm\n m 1\n m 2\n m 3\n inform 0,\"%d %d %d\",lab_1,lab_2,lab_3\n",
     {"1 2 3"},
     {}},
    {"slot numbers and the backslash that ends them",
     "m macro\n inform 0,\"\\1\\2 \\12 \\1\\\\2 \\32\"\n endm\n m a,b,c,d,e,f,g,h,i,j,k,l\n",
     {"a2 l a\\2 \\32"},
     {}},
    {"escapes outside a call",
     "n equ 255\ns equs \"hi\"\n inform 0,\"\\5 \\@ \\#n \\$n \\s \\#nosuch a\\\\b\"\n inform "
     "0,\"%d %d\",'\\^A','\\^$41'\n",
     {"\\5 \\@ 255 ff hi \\#nosuch a\\b", "1 65"},
     {}},
    // Bodies.
    {"a definition inside a body belongs to its own calls",
     "outer macro\ninner macro\n inform 0,\"inner \\1\"\n endm\n endm\n outer a\n inner b\n",
     {"inner b"},
     {}},
    {"header on two lines", "m macro a,\n   b\n inform 0,\"\\a-\\b\"\n endm\n m 1,2\n", {"1-2"}, {}},
    {"a new definition replaces the old one",
     "m macro\n inform 0,\"1\"\n endm\nm macro\n inform 0,\"2\"\n endm\n m\n",
     {"2"},
     {}},
    {"a macro that purges itself finishes its body",
     "m macro\n purge m\n inform 0,\"still\"\n endm\n m\n m\n",
     {"still"},
     {"6: Op-code not recognised"}},
    {"a macro redefined while it runs",
     "m macro\nm macro\n inform 0,\"new\"\n endm\n inform 0,\"old\"\n endm\n m\n m\n",
     {"old", "new"},
     {}},
    {"a label naming the macro it purges",
     "m macro\n endm\nm purge m\n",
     {},
     {"3: Label 'm' multiply defined"}},
    {"local names belong to their call",
     "m macro\n local tmp\ntmp equ \\1\n if \\1>0\n m \\1-1\n endif\n inform 0,\"%d\",tmp\n endm\n m 2\n "
     "inform "
     "0,\"%d\",def(tmp)\n",
     {"0", "1", "2", "0"},
     {}},
    {"mexit leaves the call",
     "m macro\n inform 0,\"a\"\n mexit\n inform 0,\"b\"\n endm\n m\n inform 0,\"c\"\n",
     {"a", "c"},
     {}},
    // Short macros.
    {"a short macro", "sm macros a\n inform 0,\"s=\\a\"\n sm 1\n", {"s=1"}, {}},
    {"a short macro keeps the label of its line",
     "sm macros\n nolist\nlab sm\n inform 0,\"%d\",def(lab)\n",
     {"-1"},
     {}},
    {"a short macro that names itself", "sm macros\n sm\n sm\n", {}, {"3: Op-code not recognised"}},
    {"a short macro known when a body is captured",
     "sm macros\n inform 0,\"s\\@\"\nm macro\n sm\n endm\n m\n m\n",
     {"s_1", "s_1"},
     {}},
    {"a short macro defined after the body that names it",
     "m macro\n sm\n endm\nsm macros\n nolist\n m\n",
     {},
     {"6: Short macro calls in loops/macros must be defined before loop/macro"}},
    // Faults.
    {"definition without a label",
     " macro\n inform 0,\"body\"\n endm\n",
     {"body"},
     {"1: Statement must have a label", "3: endm is illegal outside a macro definition"}},
    {"definition faults",
     "m macro a,1b\n endm\nx equ 1\nx macro\n endm\nsm macros\n nolist\nsm macros\n nolist\nsm2 macros\nlab "
     "nolist\n",
     {},
     {"1: Illegal name for macro parameter", "2: endm is illegal outside a macro definition",
      "4: Label 'x' multiply defined", "5: endm is illegal outside a macro definition",
      "8: Old version of sm cannot be purged", "11: Short macros may not contain labels"}},
    {"call faults",
     "m macro\n endm\n m+1\n m <a>b\n m {a,b\n m {a}b\n m "
     "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32\n",
     {},
     {"3: Illegal character '+' in opcode field", "4: Expected comma after '>'",
      "5: Unexpected end of line in list parameter", "6: Expecting comma or end of line after list",
      "7: Too many parameters in macro call"}},
    {"directives outside a call",
     " mexit\n local y\n shift\n shift x\n endm\n",
     {},
     {"1: 'mexit' illegal outside of macros", "2: Local can only be used inside a macro",
      "3: Shift can only be used inside a macro", "4: Shift can only be used inside a macro",
      "5: endm is illegal outside a macro definition"}},
    {"local and shift faults inside a call",
     "m macro\n local @x\n local 1x\n local a,\n shift 32\n endm\n m\n",
     {},
     {"7: Names declared with local must not start with '@'", "7: Illegal name in locals list",
      "7: Illegal name in locals list", "7: Illegal parameter number"}},
    {"purge faults",
     " purge 1\n purge nothing\nx equ 1\n purge x\nm macro\n endm\n purge m,\nsm macros\n nolist\n purge "
     "sm\n",
     {},
     {"1: Purge must specify a macro name", "2: Cannot purge - name was never defined",
      "4: Old version of x cannot be purged", "7: Unexpected characters at end of line",
      "10: Old version of sm cannot be purged"}},
    // String equate lists shift anywhere.
    {"shift of a string equate list",
     "l equs {x,y}\n inform 0,\"\\l\"\n shift l\n inform 0,\"\\l\"\n shift l\n inform 0,\"[\\l]\"\n shift "
     "l\ns equs "
     "\"abc\"\n shift s\n",
     {"x", "y", "[]"},
     {"9: String 's' cannot be shifted"}},
};

// The prefix and the index of the row make up the test name, as in
// Directives/Macros.AssembleAsExpected/0; the title in the row is not part of it.
INSTANTIATE_TEST_SUITE_P(Directives, Macros, ::testing::ValuesIn(MacroCases));

// The macro calls itself with no condition to stop it, so only a limit on nesting can end the run.
TEST(MacroCalls, EndlessRecursionEndsInAnError) {
  SourceRun r = assemble_source("m macro\n m\n endm\n m\n inform 0,\"after\"\n");
  EXPECT_EQ(r.errors, Lines{"4: Macro calls nested too deeply"});
  // The error is not fatal: assembly goes on with the statement after the call.
  EXPECT_EQ(r.printed, Lines{"after"});
}

// A file included from a macro body is read as if no call were running, and the call has its
// parameters back once the file ends. The three lines of the file try a slot escape, a shift and
// narg in turn.
TEST(MacroCalls, AnIncludedFileSeesNoRunningCall) {
  // The directory has to live through the assembly, because the source names inc.s by the path
  // that write returns.
  TempDir dir;
  const std::string inc = dir.write("inc.s", " inform 0,\"[\\1]\"\n shift\n inform 0,\"%d\",narg\n");
  // The inform after the include uses both \1 and narg, so it would show a call state that was
  // lost or shifted by the included file.
  SourceRun r = assemble_source_in(
      dir, "m macro\n include \"" + inc + "\"\n inform 0,\"back \\1 %d\",narg\n endm\n m x\n");
  // Outside a call \1 stays as written, hence "[\1]". "back x 1" proves that the refused shift did
  // not move the caller's parameters. The parentheses around Lines are needed because the
  // preprocessor would otherwise split the macro arguments at the comma inside the braces.
  EXPECT_EQ(r.printed, (Lines{"[\\1]", "back x 1"}));
  EXPECT_EQ(r.errors,
            (Lines{"2: Shift can only be used inside a macro", "3: Narg can only be used inside a macro"}));
}

}  // namespace
}  // namespace pkt::test
