// Expressions: compiling from the LineBuffer (grammar, folding, names by kind,
// register equates, string substitution) and the second-pass evaluation and
// relocation class of stored sequences.
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

#include "assemble.h"
#include "core/core_state.h"
#include "host/host.h"
#include "input/char_tables.h"
#include "input/input_state.h"
#include "run/assembly_state.h"
#include "sections/sections.h"
#include "symbols/expr.h"
#include "symbols/section_names.h"
#include "symbols/symbol_table.h"
#include "symbols/symbols_state.h"

namespace pkt {
namespace {

// The outcome of one compile call. After an abandoned statement only the error is filled and the
// rest keep their defaults, so a value of 0 means nothing unless the error is empty.
struct Compiled {
  // False when the expression couldn't be reduced to a plain number yet; the value is then not the
  // result.
  bool known = false;
  std::int32_t value = 0;
  std::string rest;   // the text after the expression
  std::string error;  // the message of an abandoned statement
};

class ExprTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first because it would undo the option set after it.
    reset_state();
    core_state().opts.e = false;
    host::set_console_sink(&console_);
  }
  // The sink points at a member of the fixture, which is destroyed after each test, so it must be
  // detached here.
  void TearDown() override { host::set_console_sink(nullptr); }

  // Puts text into the LineBuffer; ' and " stand for the string tokens.
  static std::uint8_t* put_line(const std::string& text) {
    std::uint8_t* line = input_state().line_buffer;
    std::size_t i = 0;
    for (char c : text) {
      auto b = static_cast<std::uint8_t>(c);
      line[i++] = b == '\'' ? std::uint8_t{TokApostrophe} : b == '"' ? std::uint8_t{TokDoubleQuote} : b;
    }
    line[i] = 0;
    return line;
  }

  // Compiles text as one expression of a new statement.
  Compiled compile(const std::string& text, bool operand_only = false) {
    Compiled r;
    reset_expr_buffer();
    console_.clear();
    try {
      const std::uint8_t* line = put_line(text);
      const std::uint8_t* end = operand_only ? compile_operand(line) : compile_expr(line);
      r.known = symbols_state().expr.known;
      r.value = symbols_state().expr.value;
      // Copied as text because the next line put into the buffer would change it.
      r.rest = reinterpret_cast<const char*>(end);
    } catch (const ErrorTail&) {
      r.error = last_message();
    }
    return r;
  }

  // The message of the last report on the console, without its prefix.
  std::string last_message() const {
    const std::string tag = " : Error : ";
    // Searches from the end, so that with several reports the latest one counts. No report gives
    // an empty string.
    auto at = console_.rfind(tag);
    if (at == std::string::npos) return {};
    auto end = console_.find('\n', at);
    return console_.substr(at + tag.size(), end - at - tag.size());
  }

  // Sets the flags and the value directly, without the checks a directive would make. An existing
  // symbol of that name is overwritten, but its aux is left alone.
  static Symbol* sym(const std::string& name, std::uint32_t flags = 0, std::intptr_t value = 0) {
    Symbol* s = find_or_create(std::string_view(name));
    s->flags = flags;
    s->value = value;
    return s;
  }

  // A section (current from now on) and a label at offset in it.
  static Section* section(const std::string& name) {
    Section* sec = create_section(find_or_create(std::string_view(name)), nullptr, AlignWord);
    enter_section(sec);
    return sec;
  }
  // The value is the offset inside the section; aux names the section, which the folding of
  // differences and the relocation class depend on.
  static Symbol* label(const std::string& name, Section* sec, std::int32_t offset) {
    Symbol* s = sym(name, SymRelocatable, offset);
    s->aux = sec;
    return s;
  }

  // Compiles text and keeps the result as a stored (prefix) sequence.
  StoredExpr* stored(const std::string& text) {
    // A failed compile is only noted with EXPECT, because ASSERT can't be used in a function that
    // returns a value.
    Compiled c = compile(text);
    EXPECT_EQ(c.error, "") << text;
    return store_expr();
  }

  std::string console_;
};

struct ValueCase {
  const char* text;
  std::int32_t value;
};

// Bitwise operators bind tighter than arithmetic ones: 1+2&3 is 1+(2&3) = 3, and 8*3&1 is 8*(3&1)
// = 8. Shifts bind tighter still, so 7&3<<1 is 7&6 = 6. The prefix '<' takes everything to its
// right: 1+<$1234+1 is 1 plus the low byte of $1235, and <$1234=$34 takes the low byte of a false
// comparison, which is 0. In 1<2=-1 the left comparison gives -1 first, which then equals -1. 'AB'
// is 65*256+66 = 16706.
TEST_F(ExprTest, ConstantExpressionsFoldToTheirValue) {
  const ValueCase cases[] = {
      // precedence: comparison < additive < multiplicative < bitwise < shift
      {"2+3*4", 14},
      {"1+2&3", 3},
      {"8*3&1", 8},
      {"2+3<<1", 8},
      {"7&3<<1", 6},
      {"(1+2)*3", 9},
      {"10-4-3", 3},
      {"100/10/5", 2},
      {"2*3+4", 10},
      {"6|1", 7},
      {"3^5", 6},
      // comparisons give -1 or 0, signed
      {"1=1", -1},
      {"2<1", 0},
      {"2<>2", 0},
      {"1<=1", -1},
      {"-1<0", -1},
      {"3>=4", 0},
      {"5>4", -1},
      {"1<2=-1", -1},
      // shifts are logical, the count modulo 32
      {"-1>>28", 15},
      {"1<<33", 2},
      {"1<<32", 1},
      {"$80000000>>31", 1},
      // signed, truncating division and remainder with the sign of the left side
      {"-7/2", -3},
      {"-7%2", -1},
      {"7%-2", 1},
      {"$7fffffff*2", -2},
      // the most negative value divided by -1 wraps; its remainder is 0
      {"$80000000/-1", INT32_MIN},
      {"$80000000%-1", 0},
      // unary operators
      {"-5", -5},
      {"+5", 5},
      {"--5", 5},
      {"~0", -1},
      {"-2*3", -6},
      {"~1+1", -1},
      {"<$1234", 0x34},
      {">$1234", 0x12},
      {"^$12345678", 0x1234},
      {"1+<$1234+1", 1 + 0x35},
      {"<$1234=$34", 0},
      // character constants, first character most significant
      {"'A'", 65},
      {"'AB'", 16706},
      {"'ABCD'", 1094861636},
      {"\"a\"+1", 98},
  };
  for (const auto& c : cases) {
    Compiled r = compile(c.text);
    EXPECT_EQ(r.error, "") << c.text;
    EXPECT_TRUE(r.known) << c.text;
    EXPECT_EQ(r.value, c.value) << c.text;
    // An empty rest shows that the whole text was used; otherwise a parser that stopped early
    // could still match some of the values.
    EXPECT_EQ(r.rest, "") << c.text;
  }
}

// The compiler doesn't judge what follows: the caller gets a pointer to it and decides. A space
// ends the expression too, so "1+2 x" leaves " x".
TEST_F(ExprTest, ExpressionEndsAtTheFirstCharacterThatCannotContinueIt) {
  const struct {
    const char* text;
    std::int32_t value;
    const char* rest;
  } cases[] = {
      {"5,6", 5, ",6"}, {"(2)]", 2, "]"}, {"1+2 x", 3, " x"}, {"3)", 3, ")"}, {"4#", 4, "#"},
  };
  for (const auto& c : cases) {
    Compiled r = compile(c.text);
    EXPECT_EQ(r.value, c.value) << c.text;
    EXPECT_EQ(r.rest, c.rest) << c.text;
  }
}

// The sign belongs to the operand, so -2 is complete and +3 is left for the caller. With the
// prefix '<' nothing remains: the low byte of $1234+1 = $1235 is $35.
TEST_F(ExprTest, CompileOperandStopsBeforeBinaryOperators) {
  Compiled r = compile("-2+3", true);
  EXPECT_EQ(r.value, -2);
  EXPECT_EQ(r.rest, "+3");
  r = compile("<$1234+1", true);  // '<' still takes the rest
  EXPECT_EQ(r.value, 0x35);
}

// These faults leave the compiler by an exception, which the helper turns into the error text. An
// empty character constant is a syntax error, while one with five characters has a message of its
// own.
TEST_F(ExprTest, ParseErrorsAbandonTheStatement) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "Syntax error in expression"},
      {"1+", "Syntax error in expression"},
      {")", "Syntax error in expression"},
      {"''", "Syntax error in expression"},
      {"(1+2", "Missing closing bracket in expression"},
      {"((1)", "Missing closing bracket in expression"},
      {"'ABCDE'", "Too many characters in character constant"},
      {"$g", "Non-hexadecimal character starting number"},
  };
  for (const auto& c : cases) EXPECT_EQ(compile(c.text).error, c.message) << c.text;
}

// Only the faulty quotient becomes 0 and the rest of the expression still counts: 1+7/(2-2) is 1+0
// = 1. The result is a known value, so the statement can go on.
TEST_F(ExprTest, DivisionByZeroIsReportedAndGivesZero) {
  const struct {
    const char* text;
    std::int32_t value;
    const char* message;
  } cases[] = {
      {"7/0", 0, "Division by zero"}, {"7%0", 0, "Remainder by zero"}, {"1+7/(2-2)", 1, "Division by zero"}};
  for (const auto& c : cases) {
    const int errors = core_state().diag.error_count;
    Compiled r = compile(c.text);
    EXPECT_EQ(r.error, "") << c.text;  // reported, not abandoned
    EXPECT_EQ(last_message(), c.message) << c.text;
    EXPECT_TRUE(r.known) << c.text;
    EXPECT_EQ(r.value, c.value) << c.text;
    EXPECT_EQ(core_state().diag.error_count, errors + 1) << c.text;
  }
}

// Without sections both counters are plain numbers. A '*' where an operand is expected is the
// location, and one after an operand multiplies, so **2 is $100*2 = $200.
TEST_F(ExprTest, LocationCounters) {
  sections_state().loc.start_pc = 0x100;
  sections_state().loc.pc = 0x104;
  EXPECT_EQ(compile("*").value, 0x100);  // the statement's start
  EXPECT_EQ(compile("@").value, 0x104);  // where the statement has got to
  EXPECT_EQ(compile("*+4").value, 0x104);
  EXPECT_EQ(compile("**2").value, 0x200);
  EXPECT_EQ(compile("@-*").value, 4);
  sym("@x", SymAbsolute, 9);
  EXPECT_EQ(compile("@x").value, 9);  // '@' followed by a name character is a name
}

// Inside a section a counter depends on where the section will lie, so on its own it isn't known.
// Subtracting a label of the same section removes that part: 8-4 = 4 and 12-4 = 8.
TEST_F(ExprTest, LocationCountersAreRelocatableInSections) {
  Section* code = section("code");
  sections_state().loc.start_pc = 8;
  sections_state().loc.pc = 12;
  label("start", code, 4);
  Compiled r = compile("*");
  EXPECT_FALSE(r.known);
  EXPECT_EQ(compile("*-start").value, 4);
  EXPECT_EQ(compile("@-start").value, 8);
  // Once a section exists, a counter without a current section has no meaning and is refused,
  // unlike in the test above, where no section was ever made.
  sections_state().loc.section = nullptr;  // sections exist, none current
  EXPECT_EQ(compile("*").error, "Syntax error in expression");
  EXPECT_EQ(compile("@").error, "Syntax error in expression");
}

// The three kinds with a value simply add up: 40+7+126 = 173. An unknown name isn't an error at
// this point, since it may be defined later.
TEST_F(ExprTest, NamesByKind) {
  sym("abs", SymAbsolute | SymEquated, 40);
  sym("var", SymRedefinable | SymEquated, 7);
  sym("when", SymDateValue, 126);
  sym("mac", SymMacro);
  sym("sec", SymSection);
  sym("grp", SymGroup);
  sym("shortm", SymShortMacro);
  EXPECT_EQ(compile("abs+var+when").value, 173);
  Compiled r = compile("later+1");
  EXPECT_EQ(r.error, "");
  EXPECT_FALSE(r.known);
  EXPECT_NE(lookup(std::string_view("later")), nullptr);  // created by the reference
  EXPECT_EQ(lookup(std::string_view("later"))->flags, 0u);
  for (const char* name : {"mac", "sec", "grp", "shortm"})
    EXPECT_EQ(compile(std::string("1+") + name).error,
              std::string("'") + name + "' cannot be used in an expression");
}

// An import keeps its symbol item even though it has a section and an offset here. Folding it as
// an ordinary label would put an offset constant first, followed by a section base.
TEST_F(ExprTest, ExternalLabelsStayReferences) {
  Section* code = section("code");
  Symbol* ext = label("ext", code, 4);
  ext->flags |= SymXref;
  compile("ext+1");
  const ExprState& e = symbols_state().expr;
  ASSERT_EQ(e.end - e.start, ConstantItemSize + PointerItemSize + 1);
  EXPECT_EQ(e.buffer[e.start], ItemSymbol);
}

// The general entry point refuses a register equate wherever it stands, even alone or in brackets.
// The second entry point accepts it as a whole operand and returns the symbol, leaving a following
// '-' or '/' to the caller, as register lists need.
TEST_F(ExprTest, RegisterEquatesOnlyAsWholeOperands) {
  sym("r0", SymRegister, 0);
  sym("r3", SymRegister, 3);
  for (const char* text :
       {"r0", "r0+1", "1+r0", "-r0", "~r0", "r0*2", "r0%2", "r0<<1", "r0&1", "r0=1", "(r0)", "<r0"})
    EXPECT_EQ(compile(text).error, "Illegal use of register equate") << text;

  const struct {
    const char* text;
    const char* rest;
  } lists[] = {{"r0-r3", "-r3"}, {"r0/r3", "/r3"}, {"r3", ""}, {"(r0),", ","}};
  for (const auto& c : lists) {
    // Emptied for each case because the check below expects the end position to be 0.
    reset_expr_buffer();
    Symbol* reg = nullptr;
    const std::uint8_t* end = compile_expr_or_register(put_line(c.text), &reg);
    ASSERT_NE(reg, nullptr) << c.text;
    EXPECT_EQ(reinterpret_cast<const char*>(end), std::string(c.rest)) << c.text;
    EXPECT_EQ(symbols_state().expr.end, 0u) << c.text;  // nothing left in the buffer
  }
  reset_expr_buffer();
  // Starts with a pointer that is neither null nor a real symbol, so that the null afterwards
  // proves the call has written it. It must not be followed.
  Symbol* reg = reinterpret_cast<Symbol*>(1);
  compile_expr_or_register(put_line("2*3"), &reg);
  EXPECT_EQ(reg, nullptr);
  EXPECT_EQ(symbols_state().expr.value, 6);
}

// The section base cancels only when one label is subtracted from another of the same section:
// (b+2)-(a-1) is 22-3 = 19, and the result can be used further, as in (b-a)*2 = 32. A lone label,
// a sum of two or a difference across sections stays unknown, and so does a*1, although it changes
// nothing.
TEST_F(ExprTest, SameSectionDifferencesFold) {
  Section* code = section("code");
  Section* data = section("data");
  label("a", code, 4);
  label("b", code, 20);
  label("d", data, 8);
  const ValueCase known[] = {{"b-a", 16}, {"a-b", -16}, {"b-a+3", 19}, {"(b+2)-(a-1)", 19}, {"(b-a)*2", 32}};
  for (const auto& c : known) {
    Compiled r = compile(c.text);
    EXPECT_TRUE(r.known) << c.text;
    EXPECT_EQ(r.value, c.value) << c.text;
  }
  for (const char* text : {"a", "a+b", "d-a", "a+2", "2+a", "-a", "a*1"})
    EXPECT_FALSE(compile(text).known) << text;
}

// Constants are gathered into the offset instead of adding items: a+1+2-4 is 4+1+2-4 = 3 and takes
// no more room than a+6. The offset may become negative, as in a-6 = -2.
TEST_F(ExprTest, RelocatableValueAndConstantFoldIntoOneOffset) {
  Section* code = section("code");
  label("a", code, 4);
  for (const ValueCase& c : {ValueCase{"a+6", 10}, ValueCase{"a-6", -2}, ValueCase{"a+1+2-4", 3}}) {
    compile(c.text);
    const ExprState& e = symbols_state().expr;
    // offset constant, section base, '+'
    ASSERT_EQ(e.end - e.start, ConstantItemSize + PointerItemSize + 1) << c.text;
    EXPECT_EQ(e.buffer[e.start], ItemConstant);
    EXPECT_EQ(item_constant(e.buffer + e.start), c.value) << c.text;
    EXPECT_EQ(e.buffer[e.start + ConstantItemSize], ItemSectionBase);
    EXPECT_EQ(item_pointer(e.buffer + e.start + ConstantItemSize), code);
    EXPECT_EQ(e.buffer[e.end - 1], OpAdd);
  }
}

// Works without the compile helper, which would empty the buffer between the operands. The second
// sequence starts where the first ends, so both stay usable until the statement is finished.
TEST_F(ExprTest, OperandsOfOneStatementFollowEachOther) {
  reset_expr_buffer();
  const std::uint8_t* p = compile_expr(put_line("x,y+1"));
  const std::size_t first_end = symbols_state().expr.end;
  ASSERT_EQ(*p, ',');
  compile_expr(p + 1);
  EXPECT_EQ(symbols_state().expr.start, first_end);
  EXPECT_GT(symbols_state().expr.end, first_end);
}

// The substitution rewrites the line itself, so no brackets are implied: s*2 is 2+3*2 = 8. Text
// after the name moves with it, and a pointer into the line that was taken earlier may no longer
// point at the same character.
TEST_F(ExprTest, StringEquatesAreSubstitutedAsText) {
  Symbol* s = sym("s");
  set_symbol_text(s, "2+3");
  s->flags = SymText;
  // the text replaces the name: s*2 reads as 2+3*2
  EXPECT_EQ(compile("s*2").value, 8);
  Compiled r = compile("(s),tail");
  EXPECT_EQ(r.value, 5);
  EXPECT_EQ(r.rest, ",tail");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(input_state().line_buffer)), "(2+3),tail");
}

// Two separate limits stop runaway substitution. The text of "self" never grows, so the count of
// substitutions has to end it; "grow" gets longer each time and hits the line length first.
TEST_F(ExprTest, SubstitutionLimits) {
  Symbol* self = sym("self");
  set_symbol_text(self, "self");
  self->flags = SymText;
  EXPECT_EQ(compile("self").error, "Possible infinite loop in string substitution");

  Symbol* grow = sym("grow");
  set_symbol_text(grow, "grow+grow");
  grow->flags = SymText;
  EXPECT_EQ(compile("grow").error, "expanded input line too long");

  // A chain of 999 substitutions is allowed in each operand; one more is not.
  for (int i = 1; i <= 1000; ++i) {
    // Each link holds the name of the next and the last one holds 7. Starting at n2 takes 999
    // substitutions, n2 to n1000, and starting at n1 takes 1000.
    Symbol* link = sym("n" + std::to_string(i));
    set_symbol_text(link, i == 1000 ? "7" : "n" + std::to_string(i + 1));
    link->flags = SymText;
  }
  reset_expr_buffer();
  const std::uint8_t* p = compile_expr(put_line("n2,n2"));
  EXPECT_EQ(symbols_state().expr.value, 7);
  compile_expr(p + 1);  // the count starts again for the next operand
  EXPECT_EQ(symbols_state().expr.value, 7);
  EXPECT_EQ(compile("n1").error, "Possible infinite loop in string substitution");
}

// A single long sum of 231 undefined references still fits. Stored as a deferred equate and used
// twice, it would need room for two full copies, and that is refused with an error.
TEST_F(ExprTest, LongNonFoldingExpressionIsTooComplex) {
  // A deferred equate is copied whole into every expression that uses it.
  std::string text = "x";
  for (int i = 0; i < 230; ++i) text += "+x";
  ASSERT_EQ(compile(text).error, "");
  // Takes the sequence the compile call above left in the buffer.
  make_deferred(sym("big"));
  EXPECT_EQ(compile("big+big").error, "Expression too complex");
}

// --- stored sequences and the second pass ---

TEST_F(ExprTest, StoredSequencesArePrefixOrder) {
  Symbol* x = sym("x");
  StoredExpr* e = stored("x-1");
  // operator, its right operand, then its left one
  ASSERT_EQ(e->length, 1 + ConstantItemSize + PointerItemSize);
  EXPECT_EQ(e->bytes[0], OpSub);
  EXPECT_EQ(e->bytes[1], ItemConstant);
  EXPECT_EQ(item_constant(e->bytes + 1), 1);
  EXPECT_EQ(e->bytes[1 + ConstantItemSize], ItemSymbol);
  EXPECT_EQ(item_pointer(e->bytes + 1 + ConstantItemSize), x);
  // reversing the items again gives back the compiled postfix form
  std::vector<std::uint8_t> back(e->length);
  // Relies on store_expr leaving the compiled form in the buffer; a compile in between would
  // destroy the copy to compare with.
  reverse_items(e->bytes, e->length, back.data());
  EXPECT_EQ(std::memcmp(back.data(), symbols_state().expr.buffer + symbols_state().expr.start, e->length), 0);
  free_stored_expr(e);
}

// The symbols get their values only after the expression is stored, so the sequence must refer to
// them and not hold numbers: (40-8)*2+40/8 is 64+5 = 69. The same sequence can be evaluated again
// with other values, and with y = 0 it gives 40*2+0 = 80.
TEST_F(ExprTest, StoredSequencesEvaluateWithFinalValues) {
  Symbol* x = sym("x");
  Symbol* y = sym("y");
  StoredExpr* e = stored("(x-y)*2+x/y");
  x->flags = SymAbsolute;
  x->value = 40;
  y->flags = SymAbsolute;
  y->value = 8;
  EXPECT_EQ(eval_stored(e), 69);
  EXPECT_EQ(stored_class(e).kind, ExprClass::Absolute);

  y->value = 0;
  const int errors = core_state().diag.error_count;
  EXPECT_EQ(eval_stored(e), 80);  // x/0 is reported and gives 0
  EXPECT_EQ(core_state().diag.error_count, errors + 1);
}

// The result is the section's obj address plus the label's offset plus the constant: $8000+$10+2 =
// $8012.
TEST_F(ExprTest, LabelsEvaluateAtTheirSectionsRunAddress) {
  Section* code = section("code");
  Symbol* lab = sym("lab");
  StoredExpr* e = stored("lab+2");
  lab->flags = SymRelocatable;
  lab->value = 0x10;
  lab->aux = code;
  code->obj = 0x8000;
  EXPECT_EQ(eval_stored(e), 0x8012);
  EXPECT_EQ(stored_class(e).kind, ExprClass::Relative);
  EXPECT_EQ(stored_class(e).section, code);
  core_state().settings.linkable = true;  // section bases count as 0 in linkable output
  EXPECT_EQ(eval_stored(e), 0x12);
}

// Evaluation reports the missing name and goes on with 0, giving 0+5. Classifying the sequence
// gives Unknown, not Absolute, although a number came out.
TEST_F(ExprTest, UndefinedSymbolIsReportedAndGivesZero) {
  sym("ghost");
  StoredExpr* e = stored("ghost+5");
  EXPECT_EQ(eval_stored(e), 5);
  EXPECT_NE(console_.find("Error : Symbol 'ghost' not defined\n"), std::string::npos);
  EXPECT_EQ(stored_class(e).kind, ExprClass::Unknown);
}

// When the walk meets a inside its own expression, it treats it as undefined, so the result is 0+1
// = 1.
TEST_F(ExprTest, SelfReferencingDeferredEquateIsUndefinedNotEndless) {
  Symbol* a = sym("a");
  // Stored before a becomes deferred, so that the sequence refers to the symbol; afterwards its
  // expression would be copied in instead.
  StoredExpr* use = stored("a");  // a use of a, before 'a equ a+1'
  compile("a+1");
  make_deferred(a);
  EXPECT_EQ(a->flags, SymDeferred);
  EXPECT_EQ(stored_class(use).kind, ExprClass::Unknown);
  EXPECT_EQ(eval_stored(use), 1);
  EXPECT_EQ(last_message(), "Symbol 'a' not defined");
  EXPECT_EQ(a->flags, SymDeferred);  // flags restored afterwards
}

// Defining b afterwards is enough for both sequences, because the copy of b+1 inside a*2 still
// refers to b: 3+1 = 4 and 4*2 = 8.
TEST_F(ExprTest, DeferredEquatesChainAndAreCopiedIntoLaterExpressions) {
  Symbol* a = sym("a");
  Symbol* b = sym("b");
  compile("b+1");
  make_deferred(a);             // a equ b+1, b not known yet
  Compiled r = compile("a*2");  // a's expression is copied in
  EXPECT_FALSE(r.known);
  StoredExpr* e = store_expr();
  b->flags = SymAbsolute;
  b->value = 3;
  EXPECT_EQ(eval_stored(deferred_expr(a)), 4);
  EXPECT_EQ(eval_stored(e), 8);
  EXPECT_EQ(stored_class(e).kind, ExprClass::Absolute);
}

// The name has no flags when the expression is compiled and becomes redefinable only later, which
// makes it a forward reference. Its value is still used; the warning only points out that it
// depends on the last setting.
TEST_F(ExprTest, ForwardReferenceToRedefinableSymbolWarns) {
  Symbol* count = sym("count");
  StoredExpr* e = stored("count");
  count->flags = SymRedefinable | SymEquated;
  count->value = 2;
  EXPECT_EQ(eval_stored(e), 2);
  EXPECT_NE(console_.find(") : Warning : Forward reference to redefinable symbol\n"), std::string::npos);
  EXPECT_EQ(core_state().diag.warning_count, 1);
}

TEST_F(ExprTest, RelocationClasses) {
  Section* code = section("code");
  Section* data = section("data");
  Symbol* l1 = sym("l1");
  Symbol* l2 = sym("l2");
  Symbol* d1 = sym("d1");
  sym("undef");
  const struct {
    const char* text;
    ExprClass::Kind kind;
    Section* section;
  } cases[] = {
      {"5", ExprClass::Absolute, nullptr},         {"l1", ExprClass::Relative, code},
      {"l1+4", ExprClass::Relative, code},         {"4+l1", ExprClass::Relative, code},
      {"l1-4", ExprClass::Relative, code},         {"l2-l1", ExprClass::Absolute, nullptr},
      {"l1+l2", ExprClass::Unknown, nullptr},      {"4-l1", ExprClass::Unknown, nullptr},
      {"d1-l1", ExprClass::Unknown, nullptr},      {"l1*2", ExprClass::Unknown, nullptr},
      {"(l2-l1)*2", ExprClass::Absolute, nullptr}, {"undef+1", ExprClass::Unknown, nullptr},
      {"l1-undef", ExprClass::Unknown, nullptr},
  };
  std::vector<StoredExpr*> kept;
  for (const auto& c : cases) kept.push_back(stored(c.text));  // compiled while undefined
  for (auto [s, sec, off] : {std::tuple{l1, code, 4}, std::tuple{l2, code, 12}, std::tuple{d1, data, 0}}) {
    s->flags = SymRelocatable;
    s->value = off;
    s->aux = sec;
  }
  for (std::size_t i = 0; i < kept.size(); ++i) {
    ExprClass k = stored_class(kept[i]);
    EXPECT_EQ(k.kind, cases[i].kind) << cases[i].text;
    if (k.kind == ExprClass::Relative) {
      EXPECT_EQ(k.section, cases[i].section) << cases[i].text;
    }
  }
}

// An unknown item code has no known length, so the walk can't step over it. That is a fault in the
// stored data and not in the source, and it ends with FatalError instead of an ordinary report;
// the message carries the offending code, 7.
TEST_F(ExprTest, UnknownItemInStoredSequenceIsFatal) {
  const std::uint8_t bad[] = {OpAdd, 7, 0, 0, 0, 0, ItemConstant, 1, 0, 0, 0};
  EXPECT_THROW(expr_value(bad, sizeof bad), FatalError);
  EXPECT_NE(console_.find("Error : internal error (exp 7)\n"), std::string::npos);
}

// Far deeper than a walk that recursed per equate could go on the process stack.
TEST_F(ExprTest, LongChainOfDeferredEquatesEvaluatesToItsEnd) {
  // c0 equ c1+1, c1 equ c2+1, ... each defined before the next exists
  const int n = 100000;
  std::vector<Symbol*> chain;
  for (int i = 0; i <= n; ++i) chain.push_back(sym("c" + std::to_string(i)));
  // The order matters: each equate refers to a name that doesn't exist yet and so holds a single
  // reference. Built from the far end, every equate would copy the whole expression of the next
  // one and soon exceed the size limit.
  for (int i = 0; i < n; ++i) {
    compile("c" + std::to_string(i + 1) + "+1");
    make_deferred(chain[i]);
  }
  EXPECT_EQ(stored_class(deferred_expr(chain[0])).kind, ExprClass::Unknown);
  chain[n]->flags = SymAbsolute;
  EXPECT_EQ(stored_class(deferred_expr(chain[0])).kind, ExprClass::Absolute);
  // Each equate adds 1 to the next, so starting at c0 with c100000 = 0 the result is 100000, and
  // starting ten links before the end gives 10.
  EXPECT_EQ(eval_stored(deferred_expr(chain[0])), n);
  EXPECT_EQ(eval_stored(deferred_expr(chain[n - 10])), 10);
  // The last compile cleared the console, so this covers the evaluations above: a long chain must
  // not be mistaken for one that refers to itself.
  EXPECT_EQ(console_, "");
  // The flags each equate had while it was walked are back.
  EXPECT_EQ(chain[1]->flags, SymDeferred);
}

// --- whole runs: values printed by inform ---

// Assembles the lines, each the operand of an inform "%d", and returns what was printed.
test::RunResult inform_values(const std::vector<std::string>& exprs, const std::string& before = "") {
  test::TempDir dir;
  std::string source = before;
  for (const auto& e : exprs) source += " inform 0,\"%d\"," + e + "\n";
  return test::assemble(dir, source);
}

// A doubled quote inside a character constant stands for one quote, so 'It''s' holds four
// characters, $49742773 = 1232349043. The three number forms add up to 255+3+16 = 274.
TEST(ExprRun, InformPrintsFoldedValues) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"2+3*4", "14"},
      {"1+2&3", "3"},
      {"8*3&1", "8"},
      {"1=1", "-1"},
      {"2<1", "0"},
      {"-1>>28", "15"},
      {"1<<33", "2"},
      {"$ff+%11+0x10", "274"},
      {"'It''s'", "1232349043"},
      {"\"AB\"", "16706"},
      {"-(2+3)*~0", "5"},
      {"^$12345678", "4660"},
  };
  std::vector<std::string> exprs;
  std::string expected;
  for (const auto& [e, v] : cases) {
    exprs.push_back(e);
    expected += v + "\n";
  }
  test::RunResult r = inform_values(exprs);
  // Only the beginning is compared, because the run may print further text after the values.
  EXPECT_EQ(r.output.substr(0, expected.size()), expected);
  EXPECT_EQ(r.status, 0) << r.output;
}

// The first two lines are counted as errors, which makes the exit status 3, and the third still
// prints its 5.
TEST(ExprRun, EvaluationErrorsAreCountedAndAssemblyGoesOn) {
  test::RunResult r = inform_values({"7/0", "9%0", "5"});
  EXPECT_NE(r.output.find("SRC.S(1) : Error : Division by zero\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("SRC.S(2) : Error : Remainder by zero\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\n5\n"), std::string::npos) << r.output;
  EXPECT_EQ(r.status, 3);
}

// The check begins at the bracket after the line number, so it holds whether or not a definition
// line comes before the expression.
TEST(ExprRun, MessagesOfAbandonedStatements) {
  const struct {
    const char* before;
    const char* expr;
    const char* message;
  } cases[] = {
      {"", "(1", "Missing closing bracket in expression"},
      {"", "'ABCDE'", "Too many characters in character constant"},
      {"", "1+", "Syntax error in expression"},
      {"reg equr 3\n", "reg+1", "Illegal use of register equate"},
      {"loop equs \"loop\"\n", "loop", "Possible infinite loop in string substitution"},
  };
  for (const auto& c : cases) {
    test::RunResult r = inform_values({c.expr}, c.before);
    EXPECT_NE(r.output.find(std::string(") : Error : ") + c.message + "\n"), std::string::npos)
        << c.expr << "\n"
        << r.output;
    EXPECT_EQ(r.status, 3) << c.expr;
  }
}

// The same rule in a full run: s*2 reads as 2+3*2 = 8, and brackets in the source are needed to
// get (2+3)*2 = 10.
TEST(ExprRun, StringEquateTextReplacesItsName) {
  test::RunResult r = inform_values({"s*2", "(s)*2"}, "s equs \"2+3\"\n");
  EXPECT_EQ(r.output.substr(0, 5), "8\n10\n") << r.output;
}

}  // namespace
}  // namespace pkt
