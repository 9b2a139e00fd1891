// Built-in functions and the prelude: results and errors through whole runs
// (inform prints the values), the prelude's symbols, and the section functions
// against section records set up in-process.
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "assemble.h"
#include "input/input_state.h"
#include "sections/sections.h"
#include "symbols/builtins.h"
#include "symbols/expr.h"
#include "symbols/section_names.h"
#include "symbols/symbol_table.h"
#include "symbols/symbols_state.h"

namespace pkt {
namespace {

// A final newline adds no empty last line, and empty text gives no lines, so the count can be
// compared directly with the number of expressions printed.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class BuiltinRunTest : public ::testing::Test {
 protected:
  // For expect_values, printed is the decimal result; for expect_errors it is the full message
  // text.
  struct Case {
    std::string expr;
    std::string printed;
  };
  // Prints every expression with inform in one run and compares line by line.
  void expect_values(const std::vector<Case>& cases, const std::string& prologue = "",
                     std::vector<std::string> switches = {}) {
    std::string source = prologue;
    // The leading blank keeps inform out of the label column, where the prologue's symbol names
    // stand. All expressions go into one source, so an earlier one can affect the symbols seen by
    // a later one.
    for (const Case& c : cases) source += " inform 0,\"%d\"," + c.expr + "\n";
    auto r = test::assemble(dir, source, std::move(switches));
    auto lines = lines_of(r.output);
    // This must stop the test on a mismatch, because the loop below indexes lines by case number.
    // An unexpected error message usually shows up here as a different line count.
    ASSERT_EQ(lines.size(), cases.size()) << r.output;
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(lines[i], cases[i].printed) << cases[i].expr;
  }
  // Each line alone must fail with the message.
  void expect_errors(const std::vector<Case>& cases, const std::string& prologue = "") {
    // Every expression gets a run of its own, so neither an error nor a symbol created by one case
    // can influence the next.
    for (const Case& c : cases) {
      auto r = test::assemble(dir, prologue + " inform 0,\"%d\"," + c.expr + "\n");
      // The text before the message and the newline after it anchor both ends, so a longer message
      // that merely contains the expected words does not pass.
      EXPECT_NE(r.output.find(") : Error : " + c.printed + "\n"), std::string::npos) << c.expr << "\n"
                                                                                     << r.output;
      EXPECT_EQ(r.status, 3) << c.expr;
    }
  }
  test::TempDir dir;
};

// True is printed as -1 and false as 0. The order of the cases matters: ref(never) is asked again
// after def(never) to show that a query leaves no symbol behind, while type(brandnew) does create
// one, which the following ref then finds. later is never defined, so def(later) is 0.
TEST_F(BuiltinRunTest, NameFunctions) {
  expect_values(
      {
          {"def(later)", "0"},
          {"def(early)", "-1"},
          {"def(DEF)", "-1"},  // folded to the function's own name
          {"ref(early)", "-1"},
          {"ref(forward)", "-1"},
          {"ref(never)", "0"},
          {"def(never)", "0"},
          {"ref(never)", "0"},  // looking did not create it
          {"def(r0)", "-1"},
          {"type(early)", "33"},
          {"type(counter)", "36"},
          {"type(r0)", "16384"},
          {"type(sqrt)", "256"},
          {"type(_year)", "289"},
          {"type(_filename)", "16"},
          {"type(brandnew)", "0"},
          {"ref(brandnew)", "-1"},  // type created it
          {"type(1+2)", "0"},
      },
      // forward is referenced before its definition.
      "early equ 1\ncounter set 2\nuser equ forward+1\nforward equ 3\n");
}

// instr counts positions from 1 and reports them from the start of the string even when a base is
// given, so searching 'hello' for 'l' from 4 gives 4. An empty pattern matches at the base itself,
// up to one past the end: base 6 gives 6 and base 7 gives 0. The doubled quote in 'It''s' counts
// as one character.
TEST_F(BuiltinRunTest, TextFunctions) {
  expect_values({
      {"strlen('It''s')", "4"},
      {"strlen(\"\")", "0"},
      {"strcmp('abc','abc')", "-1"},
      {"strcmp('abc','ABC')", "0"},
      {"strcmp('abc','abcd')", "0"},
      {"stricmp('abc','ABC')", "-1"},
      {"stricmp('abc','ABD')", "0"},
      {"instr('hello','l')", "3"},
      {"instr(4,'hello','l')", "4"},
      {"instr('hello','z')", "0"},
      {"instr('hello','L')", "0"},
      {"instr(6,'hello','l')", "0"},
      {"instr(32767,'hello','l')", "0"},
      {"instr('hello','')", "1"},
      {"instr(6,'hello','')", "6"},
      {"instr(7,'hello','')", "0"},
      {"instr(1+1,'hello','lo')", "4"},
  });
}

// sqrt rounds down and reads its operand as unsigned, so -1 is taken as 4294967295 and gives
// 65535. filesize returns -1, not an error, when there is no regular file of that name. narg
// counts the items of a braced list, and a plain string counts as one.
TEST_F(BuiltinRunTest, NumberAndFileFunctions) {
  dir.write("four.bin", "1234");
  expect_values(
      {
          {"sqrt(17)", "4"},
          {"sqrt(16)", "4"},
          {"sqrt(0)", "0"},
          {"sqrt(-1)", "65535"},
          {"sqrt(1<<30)", "32768"},
          {"1+sqrt(9)*2", "7"},
          {"filesize('missing.bin')", "-1"},
          {"filesize('" + dir.file("four.bin") + "')", "4"},
          {"filesize('" + dir.path().string() + "')", "-1"},  // only a regular file has a size
          {"filesize('/dev/zero')", "-1"},
          {"__rs", "0"},
          {"__rs()+1", "1"},
          {"narg(list)", "3"},
          {"narg(plain)", "1"},
          {"alignment(early)", "6"},
          {"alignment(*)", "0"},
      },
      "early equ 6\nlist equs {a,b,c}\nplain equs \"abc\"\n");
}

// Some texts are shared or differ where one might expect otherwise: stricmp reports under the name
// strcmp, and a missing comma is worded differently for strcmp and instr. narg(32) is refused for
// its number, whereas narg(3) gets as far as the check for being inside a macro.
TEST_F(BuiltinRunTest, ParameterErrors) {
  expect_errors({
      {"def", "Missing '(' in function call"},
      {"def(x", "Missing ')' after function parameter(s)"},
      {"def(1)", "def's parameter must be a name"},
      {"ref('x')", "ref's parameter must be a name"},
      {"strlen(5)", "strlen's operand must be a quoted string"},
      {"strcmp('a',5)", "strcmp requires constant strings as parameters"},
      {"stricmp(1,'a')", "strcmp requires constant strings as parameters"},
      {"strcmp('a')", "Expected comma between operands"},
      {"instr(0,'a','a')", "Illegal value for base in 'instr'"},
      {"instr(32768,'a','a')", "Illegal value for base in 'instr'"},
      {"instr(later,'a','a')", "Expression must evaluate"},
      {"instr('a')", "Expecting comma between operands in 'instr'"},
      {"instr('a',5)", "Expecting quoted string operand"},
      {"narg", "Narg can only be used inside a macro"},
      {"narg(3)", "Narg can only be used inside a macro"},
      {"narg(32)", "Illegal parameter number"},
      {"narg(nothing)", "narg's parameter must be a number or a macro parameter name"},
      {"narg('a')", "narg's parameter must be a number or a macro parameter name"},
      {"sqrt(later)", "Expression must evaluate"},
      {"filesize(name)", "filesize's parameter must be a quoted string"},
      {"__rs(1)", "Missing ')' after function parameter(s)"},
      {"alignment(nothing)", "alignment's parameter must be a defined name"},
      {"alignment(5)", "alignment's parameter must be a defined name"},
  });
}

// x is undefined as well, yet the expected message is the one about sections, so that check has to
// come before the parameter is judged.
TEST_F(BuiltinRunTest, SectionFunctionsNeedSections) {
  std::vector<Case> cases;
  for (const char* f :
       {"sect", "offset", "group", "grouporg", "sectsize", "groupsize", "sectend", "groupend"}) {
    cases.push_back({std::string(f) + "(x)", "Function only available when using sections"});
  }
  expect_errors(cases);
}

// Without opt c+, any mix of case finds a function or register. With it, only the spellings that
// the prelude defines exist: R0, r0 and SB are registers, but Pc and Sp are unknown names of type
// 0, and DEF is no longer the function def.
TEST_F(BuiltinRunTest, CaseRuleForFunctionNamesAndRegisters) {
  expect_values({{"def(x)", "0"}, {"DEF(x)+Def(x)", "0"}, {"type(R0)", "16384"}, {"type(PC)", "16384"}});
  expect_values(
      {
          {"type(R0)", "16384"},
          {"type(r0)", "16384"},
          {"type(SB)", "16384"},
          {"type(Pc)", "0"},
          {"type(Sp)", "0"},
          {"def(x)", "0"},
          {"def(DEF)", "0"},
      },
      " opt c+\n");
  // Since DEF is an ordinary unknown name under c+, calling it like a function has to fail.
  auto r = test::assemble(dir, " opt c+\n inform 0,\"%d\",DEF(x)\n");
  EXPECT_EQ(r.status, 3) << r.output;
}

TEST_F(BuiltinRunTest, DateSymbolsComeFromTheLocalTime) {
  host::LocalTime now = host::local_time();
  // An empty source is enough, because the prelude defines the date symbols and the symbol table
  // can still be read after the run.
  test::assemble(dir, "");
  struct Case {
    const char* name;
    int value;
  } cases[] = {
      {"_year", now.year - 1900}, {"_month", now.month}, {"_day", now.day}, {"_weekday", now.weekday}};
  for (const Case& c : cases) {
    const Symbol* s = lookup(c.name);
    ASSERT_NE(s, nullptr) << c.name;
    EXPECT_EQ(s->flags, SymDateValue) << c.name;
    EXPECT_EQ(s->value, c.value) << c.name;
  }
  // The clock can move on between the two readings, so the time symbols are checked for their
  // presence and type, not for their value.
  for (const char* name : {"_hours", "_minutes", "_seconds"}) {
    const Symbol* s = lookup(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->flags, SymDateValue);
  }
}

// The source is named once in full and once without its extension; _filename must hold the full
// name both times.
TEST_F(BuiltinRunTest, FilenameIsTheSourceNameWithItsExtension) {
  std::string with_ext = test::system_name(dir.write("prog.s", ""));
  // Two characters are cut off because the extension is ".s".
  std::string without_ext = with_ext.substr(0, with_ext.size() - 2);
  for (const std::string& given : {with_ext, without_ext}) {
    auto r = test::run({"/q", given});
    EXPECT_EQ(r.status, 0) << r.output;
    const Symbol* s = lookup("_filename");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(is_string_equate(s));
    EXPECT_EQ(std::string(symbol_text(s)), with_ext);
  }
}

// Case folding is off in this run, so each spelling must have a symbol of its own instead of
// reaching another one by folding.
TEST_F(BuiltinRunTest, PreludeDefinesEveryRegisterSpelling) {
  test::assemble(dir, "", {"/o", "c+"});
  // The array index is the register number that every name in the entry must carry, for example 13
  // for R13, r13, sp and SP.
  const char* per_register[16] = {
      "a1 A1 R0 r0",   "a2 A2 R1 r1",       "a3 A3 R2 r2",         "a4 A4 R3 r3",
      "v1 V1 R4 r4",   "v2 V2 R5 r5",       "v3 V3 R6 r6",         "v4 V4 R7 r7",
      "v5 V5 R8 r8",   "v6 V6 sb SB R9 r9", "v7 V7 sl SL R10 r10", "fp FP R11 r11",
      "ip IP R12 r12", "R13 r13 sp SP",     "R14 r14 lr LR",       "R15 r15 PC pc"};
  for (int n = 0; n < 16; ++n) {
    std::istringstream names(per_register[n]);
    for (std::string name; names >> name;) {
      const Symbol* s = lookup(name);
      ASSERT_NE(s, nullptr) << name;
      EXPECT_EQ(s->flags, SymRegister) << name;
      EXPECT_EQ(s->value, n) << name;
    }
  }
  // Mixed-case forms are absent here, as are names just beyond the ranges: A5 after A4 and r16
  // after r15.
  for (const char* not_register : {"Pc", "Sp", "Lr", "A5", "r16"}) EXPECT_EQ(lookup(not_register), nullptr);
}

// A definition token that is valid in the prelude is placed in user source as a raw byte. The
// failed line may or may not leave a symbol called myfunc, so both outcomes are accepted as long
// as it is not marked as built in.
TEST_F(BuiltinRunTest, PreludeStatementsAreRejectedOutsideThePrelude) {
  auto r = test::assemble(dir, std::string("myfunc ") + static_cast<char>(TokFunctionDef) + "2\n");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(lookup("myfunc") ? lookup("myfunc")->flags & SymBuiltin : 0u, 0u);
}

// The long prelude is some extra macros followed by exactly the short one, so the part they share
// can be compared as a suffix.
TEST(PreludeText, ShortFormIsTheTailOfTheLongForm) {
  std::string long_form(reinterpret_cast<const char*>(prelude_text(true)));
  std::string short_form(reinterpret_cast<const char*>(prelude_text(false)));
  ASSERT_LT(short_form.size(), long_form.size());
  EXPECT_EQ(long_form.substr(long_form.size() - short_form.size()), short_form);
  // The string constructor stops at the first NUL, so this also shows that the EndOfText marker is
  // the last byte before the terminator.
  EXPECT_EQ(short_form.back(), static_cast<char>(EndOfText));
  // The search runs backwards from the point where the short form begins. Adding 6, the length of
  // " popo\n", must land exactly there, which makes that line the last one before the shared text.
  EXPECT_EQ(long_form.rfind(" popo\n", long_form.size() - short_form.size()) + 6,
            long_form.size() - short_form.size());
  for (const char* m : {"IFD macros\n if def(\\1)\n", "ifnc macros\n if ~strcmp(\\1,\\2)\n"}) {
    EXPECT_NE(long_form.find(m), std::string::npos) << m;
    EXPECT_EQ(short_form.find(m), std::string::npos) << m;
  }
  // The function names come first and alignment last.
  EXPECT_EQ(short_form.rfind("alignment "), short_form.find("alignment "));
  EXPECT_LT(short_form.find("def "), short_form.find("_weekday"));
  EXPECT_LT(short_form.find("pc equr 15"), short_form.find("alignment "));
}

// The section functions, compiled in-process against section records and
// evaluated as the second pass evaluates them after the layout. The table holds
// what an empty run left: the prelude's functions.
class SectionFunctionTest : public ::testing::Test {
 protected:
  // The run comes first because it fills the symbol table that the section names are then added
  // to. Each section is entered before its pc is set, since loc belongs to the current section;
  // the values 0x20, 6 and 3 later serve as the section sizes. code is entered last, so it is the
  // section that * refers to.
  void SetUp() override {
    ASSERT_EQ(test::assemble(dir, "").status, 0);
    host::set_console_sink(&console);
    grp = create_group(find_or_create("grp"), 0);
    code = create_section(find_or_create("code"), grp, AlignWord);
    data = create_section(find_or_create("data"), grp, AlignHalf);
    // This section has no group, which is what the failing group(other) case relies on.
    other = create_section(find_or_create("other"), nullptr, AlignByte);
    enter_section(code);
    sections_state().loc.pc = 0x20;
    label("entry", 0x14, code);
    enter_section(data);
    sections_state().loc.pc = 6;
    label("table", 5, data);
    enter_section(other);
    sections_state().loc.pc = 3;
    enter_section(code);
    // start_pc differs from the pc of 0x20, so the results for * show which of the two is used:
    // offset(*) is 0x22.
    sections_state().loc.start_pc = 0x22;
  }
  // console is a member of the fixture, so the sink must be detached before the object is
  // destroyed.
  void TearDown() override { host::set_console_sink(nullptr); }

  // Builds a label directly, without assembling a source line: value is the offset inside the
  // section and aux points to the section it belongs to.
  static void label(const char* name, std::int32_t offset, Section* sec) {
    Symbol* s = find_or_create(name);
    s->flags = SymRelocatable;
    s->value = offset;
    s->aux = sec;
  }
  // The layout: the group runs at 0x8000, loaded at 0x2000.
  void lay_out() {
    // Run and load addresses differ by 0x6000, so a function that reads the wrong one gives a
    // visibly wrong result. code ends at 0x8030 although its size is 0x20, which shows that
    // sectend takes the recorded end and does not add the size to the start.
    grp->obj = 0x8000;
    grp->org = 0x2000;
    grp->end = 0x8040;
    code->obj = 0x8000;
    code->org = 0x2000;
    code->obj_end = 0x8030;
    data->obj = 0x8030;
    data->org = 0x2030;
    other->obj = 0x100;
  }
  // Compiles text; returns its value when it folded, else its second-pass value.
  std::int32_t value(const std::string& text, bool* known = nullptr) {
    std::uint8_t* line = input_state().line_buffer;
    // The copy includes the terminating NUL. Its length is not checked, so the text must fit in
    // the line buffer.
    std::memcpy(line, text.c_str(), text.size() + 1);
    reset_expr_buffer();
    compile_expr(line);
    if (known) *known = symbols_state().expr.known;
    // A folded value is returned before lay_out runs, so such a result cannot depend on the
    // addresses set there.
    if (symbols_state().expr.known) return symbols_state().expr.value;
    // The addresses are filled in between storing and evaluating, as in a real second pass. The
    // stored expression belongs to the caller and is freed once its value has been read.
    StoredExpr* e = store_expr();
    lay_out();
    std::int32_t v = eval_stored(e);
    free_stored_expr(e);
    return v;
  }

  test::TempDir dir;
  std::string console;
  Group* grp;
  Section *code, *data, *other;
};

// groupsize(grp) is the sum of the members' sizes, 0x20 plus 6. other is outside the group and
// adds nothing.
TEST_F(SectionFunctionTest, SizesAndAlignmentsAreKnownAtOnce) {
  struct Case {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"sectsize(code)", 0x20}, {"sectsize(data)", 6},   {"sectsize(other)", 3}, {"groupsize(grp)", 0x26},
      {"alignment(entry)", 4},  {"alignment(table)", 1}, {"alignment(*)", 2},
  };
  for (const Case& c : cases) {
    // known starts out as the opposite of what is expected, so the check fails if value() does not
    // set it.
    bool known = false;
    EXPECT_EQ(value(c.text, &known), c.value) << c.text;
    EXPECT_TRUE(known) << c.text;
  }
}

// offset counts from the start of the group, not of the section: table lies at 0x8030 + 5, so its
// offset from 0x8000 is 0x35. A name that is still undefined when the stored expression is
// evaluated, like later, gives 0.
TEST_F(SectionFunctionTest, AddressesAreDeferredToTheSecondPass) {
  struct Case {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"sect(code)", 0x8000},    {"sect(data)", 0x8030},    {"sect(*)", 0x8000},
      {"sect(table)", 0x8030},   {"sect(grp)", 0x8000},     {"group(data)", 0x8000},
      {"group(*)", 0x8000},      {"grouporg(grp)", 0x2000}, {"groupend(grp)", 0x8040},
      {"sectend(code)", 0x8030}, {"offset(table)", 0x35},   {"offset(*)", 0x22},
      {"sect(later)", 0},
  };
  for (const Case& c : cases) {
    bool known = true;
    EXPECT_EQ(value(c.text, &known), c.value) << c.text;
    EXPECT_FALSE(known) << c.text;
  }
}

// Each function accepts only certain kinds of name, so a section passed where a group is needed is
// refused, and so is the reverse. These faults are raised while the text is compiled.
TEST_F(SectionFunctionTest, ParametersOfTheWrongKind) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"grouporg(code)", "grouporg's parameter must be a group"},
      {"groupend(*)", "groupend's parameter must be a group name"},
      {"groupsize(entry)", "groupsize's parameter must be a group name"},
      {"sectend(*)", "sectend's parameter must be a section name"},
      {"sectsize(grp)", "sectsize's parameter must be a section name"},
      {"group(other)", "group's parameter must be a defined name"},
      {"sect(1)", "sect's parameter must be a defined name"},
      {"offset(grp)", "offset's parameter must be a defined name"},
  };
  for (const Case& c : cases) {
    // Clearing the captured text stops a message from an earlier case from satisfying the search
    // below.
    console.clear();
    // The fault is both printed and thrown: the message reaches the sink, and the exception then
    // leaves value().
    EXPECT_THROW(value(c.text), ErrorTail) << c.text;
    EXPECT_NE(console.find(c.message), std::string::npos) << c.text << ": " << console;
  }
}

}  // namespace
}  // namespace pkt
