// Equates, string equates, the text and option stacks, in-source options,
// exports and imports, modules, end and include.
#include <gtest/gtest.h>
#include <iterator>

#include "core/core_state.h"
#include "directives/directive_handlers.h"
#include "directives/directives_state.h"
#include "emit/record_reader.h"
#include "output/output_state.h"
#include "run/assembly_state.h"
#include "sections/sections.h"
#include "source_run.h"
#include "symbols/labels.h"
#include "symbols/section_names.h"

namespace pkt::test {
namespace {

using EquateCase = SourceCase;

// Runs one table row and compares the printed lines and the error lines in full, so a row with an
// empty error list also proves that nothing was reported. Both checks are EXPECT, so a wrong
// printout doesn't hide a wrong error, and the row's description goes into the failure text
// because the source alone is hard to recognise.
void expect_run(const EquateCase& c, std::vector<std::string> switches = {}) {
  SourceRun r = assemble_source(c.source, std::move(switches));
  EXPECT_EQ(r.printed, c.printed) << c.what;
  EXPECT_EQ(r.errors, c.errors) << c.what;
}

class Equates : public ::testing::TestWithParam<EquateCase> {};
TEST_P(Equates, AssembleAsExpected) { expect_run(GetParam()); }

const EquateCase EquateCases[] = {
    // equ, set and =.
    {"equ twice with one value", "x equ 5\nx equ 5\n inform 0,\"%d\",x\n", {"5"}, {}},
    {"equ with another value", "x equ 5\nx equ 6\n", {}, {"2: Label 'x' multiply defined"}},
    {"set on an equate", "x equ 5\nx set 1\n", {}, {"2: Label 'x' multiply defined"}},
    {"equ on a set symbol", "x set 5\nx equ 5\n", {}, {"2: Label 'x' multiply defined"}},
    {"equ on a label", "x nolist\nx equ 7\n", {}, {"2: Label 'x' multiply defined"}},
    {"set redefines",
     "c set 1\n inform 0,\"%d\",c\nc set c+1\nc = c*10\n inform 0,\"%d\",c\n",
     {"1", "20"},
     {}},
    {"set needs a value now", "c set later\n", {}, {"1: Expression must evaluate"}},
    {"equ ends the line", "x equ 1,2\n", {}, {"1: Unexpected characters at end of line"}},
    {"a new equate does not see itself as a label", "x set x+1\n", {}, {"1: Expression must evaluate"}},
    // equs.
    {"equs of a number text", "s equs \"12\"\nt equs s\n inform 0,\"%d\",t+1\n", {"13"}, {}},
    {"equs of a number", "t equs 5\n", {}, {"1: Expecting quoted string as operand"}},
    {"equs of an equate", "n equ 1\nt equs n\n", {}, {"2: One string equate can only be equated to another"}},
    {"equs of an unknown name", "t equs nothing\n", {}, {"1: Expecting quoted string as operand"}},
    {"equs with text after the string", "t equs \"a\",1\n", {}, {"1: Unexpected characters at end of line"}},
    {"equs on an equate", "x equ 1\nx equs \"a\"\n", {}, {"2: Label 'x' multiply defined"}},
    {"equs list not closed", "l equs {a,b\n", {}, {"1: Unexpected end of line in list parameter"}},
    // substr.
    {"substr index below 1", "p substr 0,1,\"a\"\n", {}, {"1: Illegal index value in substr"}},
    {"substr negative end", "p substr 1,-1,\"a\"\n", {}, {"1: Illegal index value in substr"}},
    {"substr missing comma",
     "p substr 1,2\np substr 1\n",
     {},
     {"1: Expecting comma between operands in 'substr'", "2: Expecting comma between operands in 'substr'"}},
    {"substr of a number", "p substr 1,2,3\n", {}, {"1: Expecting quoted string as operand"}},
    // pushp and popp.
    {"popp of an empty stack", " popp a\n", {}, {"1: Parameter stack is empty"}},
    {"popp into an equate",
     "x equ 1\n pushp \"t\"\n popp x\n",
     {},
     {"3: Popp must specify a string or undefined name"}},
    {"pushp of a number", " pushp 1\n", {}, {"1: Expecting quoted string as operand"}},
    // equr.
    {"equr of an unknown value", "x equr nowhere\n", {}, {"1: Expression must evaluate"}},
    {"equr twice", "x equr 1\nx equr 1\n", {}, {"2: Label 'x' multiply defined"}},
    // alias and disable.
    {"alias", "a equ 5\nb alias a\n inform 0,\"%d\",b\n", {"5"}, {}},
    {"alias of nothing", "b alias zz\n", {}, {"1: Undefined name in command"}},
    {"alias of a number", "b alias 1\n", {}, {"1: Illegal name in command"}},
    {"alias of itself", "a alias a\n", {}, {"1: Undefined name in command"}},
    {"alias with text after the name",
     "a equ 1\nb alias a,1\n",
     {},
     {"2: Unexpected characters at end of line"}},
    {"disable", "a equ 1\n disable a\n inform 0,\"%d\",def(a)\n", {"0"}, {}},
    {"disable of nothing",
     " disable q\n disable 5\n",
     {},
     {"1: Undefined name in command", "2: Illegal name in command"}},
    // Options.
    {"radix operand is decimal",
     " radix 16\n inform 0,\"%d\",10\n radix 10\n inform 0,\"%d\",10\n",
     {"16", "10"},
     {}},
    {"radix out of range",
     " radix 1\n radix 17\n",
     {},
     {"1: Radix must be in range 2 to 16", "2: Radix must be in range 2 to 16"}},
    {"pusho and popo bring back the case rule",
     " pusho\n opt c+\n popo\nFoo equ 1\nfoo equ 2\n",
     {},
     {"5: Label 'foo' multiply defined"}},
    {"popo of an empty stack", " popo\n", {}, {"1: Option stack is empty"}},
    {"opt with an unknown option", " opt q+\n", {}, {"1: Unknown option"}},
    {"opt keeps the options before a fault",
     " opt c+,w\nAb equ 1\nab equ 2\n",
     {},
     {"1: Expecting '+' or '-' after option"}},
    {"opt with text after the list", " opt c+ x\n", {}, {"1: Unexpected characters at end of line"}},
    {"list operand",
     " list *\n list +1\n",
     {},
     {"1: Expecting '+' or '-' after list command", "2: Expecting '+' or '-' after list command"}},
    {"public operand",
     " public ON\n public off\n public maybe\n",
     {},
     {"3: Expecting ON or OFF after directive"}},
    // Exports without linkable output.
    {"xref without /l",
     " xref foo\n xdef foo\n global foo\n",
     {},
     {"1: xdef/xref can only be used when producing linkable output",
      "2: xdef/xref can only be used when producing linkable output",
      "3: xdef/xref can only be used when producing linkable output"}},
    // Modules.
    {"modend without module", " modend\n", {}, {"1: Unexpected modend encountered"}},
    {"module left open", "\n module\n", {}, {"2: 'module' has no corresponding 'modend'"}},
    // end.
    {"end stops the pass", " inform 0,\"before\"\n end\n inform 0,\"after\"\n", {"before"}, {}},
    {"end with text after the address", " end 5,6\n", {}, {"1: Unexpected characters at end of line"}},
};

INSTANTIATE_TEST_SUITE_P(Directives, Equates, ::testing::ValuesIn(EquateCases));

// The equate a uses b one line before b exists, so its value can't be known when it is read, and c
// builds on the still unresolved a. After the pass a is 3+1 = 4 and c is 4*2 = 8. The flags are
// compared exactly, so no mark of the earlier deferred state may remain.
TEST(EquatesInProcess, DeferredEquateIsResolvedAfterThePass) {
  SourceRun r = assemble_source("a equ b+1\nb equ 3\nc equ a*2\n");
  ASSERT_EQ(r.errors, Lines{});
  // The first element spells out std::pair so that the element type of the list can be deduced;
  // the later ones may then be plain braces.
  for (auto [name, value] : {std::pair{"a", 4}, {"b", 3}, {"c", 8}}) {
    const Symbol* s = symbol_named(name);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->flags, SymAbsolute | SymEquated) << name;
    EXPECT_EQ(s->value, value) << name;
  }
}

// Under option s a symbol made by equ has SymAbsolute alone, without SymEquated. A symbol made by
// set keeps both of its usual flags, so the option must not reach it.
TEST(EquatesInProcess, OptionSMakesEquatesLabels) {
  assemble_source(" opt s+\nx equ 1\ny set 2\n");
  EXPECT_EQ(symbol_named("x")->flags, std::uint32_t{SymAbsolute});
  EXPECT_EQ(symbol_named("y")->flags, std::uint32_t{SymRedefinable | SymEquated});
}

// An equs from another string equate takes the text as it is at that moment: t stays "abc" when s
// is redefined afterwards. In substr positions count from 1 and the end is included, so 2,3 of
// "abcdef" is "bc". A missing start means the first character and a missing end the last, an end
// past the text is cut back to it (2,99 gives "bc"), and a start past the end or past the text
// gives an empty string.
TEST(EquatesInProcess, StringEquates) {
  SourceRun r = assemble_source(
      "s equs \"abc\"\nt equs s\ns equs 'xy'\n"
      "p1 substr 2,3,\"abcdef\"\np2 substr 5,,\"abc\"\np3 substr ,,\"abc\"\np4 substr 3,1,\"abc\"\n"
      "p5 substr 2,99,\"abc\"\np6 substr ,2,\"abc\"\n");
  ASSERT_EQ(r.errors, Lines{});
  std::pair<const char*, const char*> expected[] = {{"s", "xy"},   {"t", "abc"}, {"p1", "bc"}, {"p2", ""},
                                                    {"p3", "abc"}, {"p4", ""},   {"p5", "bc"}, {"p6", "ab"}};
  for (auto [name, text] : expected) EXPECT_EQ(text_of(name), text) << name;
}

TEST(EquatesInProcess, ListEquateHoldsItsElementsSeparatedByTokens) {
  SourceRun r = assemble_source("l equs {x,'a,b',yz}\n");
  ASSERT_EQ(r.errors, Lines{});
  const Symbol* s = symbol_named("l");
  // The null check comes first in the condition because the symbol is passed on at once, and the
  // text read below needs a string equate.
  ASSERT_TRUE(s && is_string_equate(s));
  // The literal is split after the first \xfe because a hexadecimal escape takes every hex digit
  // that follows, and the "a" of the next element would be swallowed by it. The comma inside the
  // quoted element stays part of its text and doesn't separate anything.
  const char expected[] =
      "x\0\x86\xfe"
      "a,b\xfe\0\x86yz\0\x87";
  // The text contains zero bytes, so both strings are built with an explicit length; a comparison
  // as C strings would stop after "x". The 1 subtracted leaves out the terminator that the
  // compiler adds to the literal.
  EXPECT_EQ(std::string(symbol_text(s), sizeof expected - 1), std::string(expected, sizeof expected - 1));
}

TEST(EquatesInProcess, TextStackPopsInReverseOrder) {
  SourceRun r = assemble_source(" pushp \"one\"\n pushp \"two\"\n popp a\n popp b\n popp c\n");
  EXPECT_EQ(r.errors, Lines{"5: Parameter stack is empty"});
  EXPECT_EQ(text_of("a"), "two");
  EXPECT_EQ(text_of("b"), "one");
}

// The operand may be a number, a register name or an earlier register equate, whose number is
// taken over, so z gets 5 from x. The flags must be SymRegister alone.
TEST(EquatesInProcess, RegisterEquates) {
  SourceRun r = assemble_source("x equr 5\ny equr r3\nz equr x\n");
  ASSERT_EQ(r.errors, Lines{});
  for (auto [name, number] : {std::pair{"x", 5}, {"y", 3}, {"z", 5}}) {
    EXPECT_EQ(symbol_named(name)->flags, std::uint32_t{SymRegister}) << name;
    EXPECT_EQ(symbol_named(name)->value, number) << name;
  }
}

// With '@' local again, @x belongs to the stretch after "start" and is out of reach once "next" is
// defined, so def gives 0. The name .y is an ordinary symbol by then and gives -1. Had '.' stayed
// the local character, .y would be the one lost.
TEST(EquatesInProcess, PopoRestoresTheLocalLabelCharacter) {
  SourceRun r = assemble_source(
      " pusho\n opt l.\n popo\nstart nolist\n@x equ 1\n.y equ 2\nnext nolist\n"
      " inform 0,\"%d %d\",def(@x),def(.y)\n");
  EXPECT_EQ(r.errors, Lines{});
  EXPECT_EQ(r.printed, Lines{"0 -1"});
  EXPECT_EQ(core_state().opts.local_char, '@');
}

// Calls the two handlers directly, without a source text, to reach fields of both opts and
// settings. Every field gets one value before the push and a different one after it, so a field
// left out of the saved record would show its second value at the end.
TEST(EquatesInProcess, PushoSavesTheWholeOptionRecord) {
  reset_state();
  CoreState& s = core_state();
  // A lone zero byte is an operand text that ends at once.
  const std::uint8_t no_operands[1] = {0};
  s.opts.w = false;
  s.opts.fold = FoldIdentity;
  s.settings.list_conditioned = s.settings.list_macros = s.settings.debug_info = true;
  s.opts.mode = InstructionMode::Thumb;
  directive_pusho(no_operands);
  s.opts.w = true;
  s.opts.fold = FoldLower;
  s.settings.list_conditioned = s.settings.list_macros = s.settings.debug_info = false;
  s.opts.mode = InstructionMode::Arm;
  directive_popo(no_operands);
  EXPECT_FALSE(s.opts.w);
  EXPECT_EQ(s.opts.fold, FoldIdentity);
  EXPECT_TRUE(s.settings.list_conditioned && s.settings.list_macros && s.settings.debug_info);
  EXPECT_EQ(s.opts.mode, InstructionMode::Thumb);
  // The popped record must also leave the stack, otherwise a second popo would find it again.
  EXPECT_EQ(directives_state().options, nullptr);
}

// A bare list sets the counter to the largest 32-bit value. The first signed form after it doesn't
// count on from there: '-' leaves 0 and '+' leaves 1, and further signs move the counter by one.
// It may go below zero: after '-', '-', '+' it is 0, then -1, then 0, whereas a counter held at
// zero would end at 1.
TEST(EquatesInProcess, ListCounter) {
  struct Case {
    const char* source;
    std::int32_t counter;
  } cases[] = {
      {" list\n", 2147483647}, {" list\n list -\n", 0},          {" list\n list -\n list -\n list +\n", 0},
      {" list\n list +\n", 1}, {" list\n list +\n list +\n", 2}, {" list\n nolist\n", 0},
  };
  for (const Case& c : cases) {
    assemble_source(c.source);
    EXPECT_EQ(output_state().listing.counter, c.counter) << c.source;
  }
}

// The start address of 'end' is an entry point record for register slot 60,
// holding the expression the second pass evaluates.
TEST(EquatesInProcess, EndRecordsTheStartAddress) {
  // The name "later" is never defined, yet its record is still expected, because the value is only
  // needed in the second pass. An end without an operand writes no record.
  const struct {
    const char* source;
    int records;
  } cases[] = {{" end 3*4\n", 1}, {" end later\n", 1}, {" end\n", 0}};
  for (const auto& c : cases) {
    assemble_source(c.source);
    int records = 0;
    RecordReader reader;
    Record r;
    std::uint8_t unknown = 0;
    // Walks the emitted records from the beginning and skips the other kinds, since a run may
    // write more than the entry point.
    while (reader.next(r, &unknown)) {
      if (r.code != RecEntryPoint) continue;
      ++records;
      EXPECT_EQ(r.value, EntryPointSlot) << c.source;
      // Even the constant 3*4 has to arrive as a stored expression and not as a bare number.
      EXPECT_GT(r.expr_length, 0u) << c.source;
    }
    EXPECT_EQ(records, c.records) << c.source;
  }
}

// Numbers follow the order in which the export directives name the symbols (foo, a, b, g, h), not
// the order in which the labels are defined, where g comes first. A global name ends as an export
// if the source defines it, like g; h stays undefined and carries both bits.
TEST(Exports, NamesTakeExternalNumbersInOrder) {
  SourceRun r = assemble_source(" xref foo\n xdef a,b\n global g,h\ng nolist\na nolist\nb nolist\n", {"/l"});
  ASSERT_EQ(r.errors, Lines{});
  // The numbering is shared with the source files, which take theirs first.
  struct Expect {
    const char* name;
    std::uint32_t export_bits;
  } expected[] = {
      {"foo", SymXref}, {"a", SymXdef}, {"b", SymXdef}, {"g", SymXdef}, {"h", SymXdef | SymXref},
  };
  std::uint16_t first = symbol_named("foo")->ext_number;
  EXPECT_GT(first, 0);
  for (std::uint16_t i = 0; i < std::size(expected); ++i) {
    const Symbol* s = symbol_named(expected[i].name);
    ASSERT_NE(s, nullptr) << expected[i].name;
    EXPECT_EQ(s->flags & (SymXdef | SymXref), expected[i].export_bits) << expected[i].name;
    EXPECT_EQ(s->ext_number, first + i) << expected[i].name;
  }
  EXPECT_TRUE(is_defined(symbol_named("g")));
  EXPECT_FALSE(is_defined(symbol_named("h")));
}

// A name that already has a different role is reported, but repeating the same xdef for e is
// accepted in silence. Neither the refused "global d" nor the second "xdef e" uses up a number, so
// e comes directly after d. The names d and e have no definition here, which adds no error to the
// list.
TEST(Exports, ListErrors) {
  SourceRun r = assemble_source(
      " xdef @x\n xdef 1x\n xdef a+b\ns equs \"x\"\n xdef s\n xref c\n xdef c\n xdef d\n global d\n"
      " xdef e\n xdef e\n",
      {"/l"});
  EXPECT_EQ(r.errors,
            (Lines{"1: Local symbols cannot be xdef'd/xref'd", "2: Illegal name in xdef/xref list",
                   "3: Missing comma in xdef/xref list", "5: Symbol 's' cannot be xdef'f/xref'd",
                   "7: Symbol 'c' is already xdef'f/xref'd", "9: Symbol 'd' is already xdef'f/xref'd"}));
  EXPECT_EQ(symbol_named("e")->ext_number, symbol_named("d")->ext_number + 1);
}

// The switch works from its own line onward: a, defined before "public on", isn't exported
// afterwards, and d, after "public off", isn't either.
TEST(Exports, PublicOnExportsNewLabels) {
  SourceRun r = assemble_source("a nolist\n public on\nb nolist\nc equ 1\n public off\nd nolist\n", {"/l"});
  ASSERT_EQ(r.errors, Lines{});
  EXPECT_FALSE(symbol_named("a")->flags & SymXdef);
  EXPECT_TRUE(symbol_named("b")->flags & SymXdef);
  EXPECT_FALSE(symbol_named("d")->flags & SymXdef);
}

// Option x: an import is taken to lie at offset 0 of the section it is declared
// in; a global name defined later in that section still becomes its label.
TEST(Exports, OptionXPlacesImportsInTheCurrentSection) {
  reset_state();
  CoreState& s = core_state();
  // Without linkable output the two directives called below would only report an error.
  s.settings.linkable = true;
  s.opts.x = true;
  Section* code = create_section(find_or_create("code"), nullptr, AlignWord);
  enter_section(code);
  // The location is moved away from 0 so that a value of 0 can be told apart from the current
  // position.
  sections_state().loc.pc = 8;
  directive_xref(reinterpret_cast<const std::uint8_t*>("foo"));
  directive_global(reinterpret_cast<const std::uint8_t*>("g"));
  for (const char* name : {"foo", "g"}) {
    const Symbol* sym = symbol_named(name);
    EXPECT_TRUE(sym->flags & SymRelocatable) << name;
    EXPECT_EQ(sym->aux, code) << name;
    EXPECT_EQ(sym->value, 0) << name;
  }
  // Although g already has a section and a value from the global directive, defining it counts as
  // new and not as a multiple definition. The definition replaces offset 0 by the current 8, and
  // the exact flags show that SymXref has gone.
  EXPECT_EQ(define_statement_label(reinterpret_cast<const std::uint8_t*>("g")), LabelState::New);
  EXPECT_EQ(symbol_named("g")->flags, SymXdef | SymRelocatable);
  EXPECT_EQ(symbol_named("g")->value, 8);
}

// One switch may carry several assignments separated by ';', and 2*3 is evaluated to 6. A value
// that is one quoted string becomes a string equate with either kind of quote. The value of c
// begins with a quote but goes on with +1, so it is an expression: 'A' folds to 'a', which is 97,
// and 97+1 is 98.
TEST(CommandLineEquates, ValuesAndStrings) {
  SourceRun r = assemble_source(" inform 0,\"%d %d %d\",a,b,c\n",
                                {"/ea=1;b=2*3", "/es=\"hello\"", "/et='x'", "/ec='A'+1"});
  EXPECT_EQ(r.errors, Lines{});
  EXPECT_EQ(r.printed, Lines{"1 6 98"}) << "letters fold, quotes and all; 'a'+1 is a character constant";
  EXPECT_EQ(text_of("s"), "hello");
  EXPECT_EQ(text_of("t"), "x");
}

TEST(Include, ReadsTheFileInPlaceOfTheLine) {
  TempDir dir;
  std::string inc = dir.write("inc.s", " inform 0,\"in %d\",v\nw equ v+1\n");
  std::string source = "v equ 1\n include \"" + inc + "\"\n inform 0,\"back %d\",w\n include " + inc +
                       "\n include \"" + dir.file("missing.s") + "\"\n inform 0,\"end\"\n";
  SourceRun r = assemble_source_in(dir, source);
  // The second reading defines w again with the same value, which is allowed.
  EXPECT_EQ(r.printed, (Lines{"in 1", "back 2", "in 1", "end"}));
  EXPECT_EQ(r.errors, Lines{"5: Could not open file '" + dir.file("missing.s") + "'"});
}

}  // namespace
}  // namespace pkt::test
