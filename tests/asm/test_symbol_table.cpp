// Symbol table: the name hash and its buckets, lookup and shadowing, what removal
// frees, name length, text blocks, the label rules, local-label and module
// scopes, and the resolution of deferred equates after the source pass.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "assemble.h"
#include "core/core_state.h"
#include "input/lexical.h"
#include "run/assembly_state.h"
#include "sections/sections.h"
#include "symbols/labels.h"
#include "symbols/section_names.h"
#include "symbols/symbol_table.h"
#include "symbols/symbols_state.h"

namespace pkt {
namespace {

// Checks the assembler's symbol table at two levels. The SymbolTableTest cases reset the global
// state, then call the table functions directly and inspect the records, flags and free lists they
// leave behind. The SymbolRunTest cases assemble a short source and read the table after the run
// has ended, so they see the outcome of the last run. Both levels share the process-wide state,
// which makes the order of calls inside a test matter: a later define, close or run works on what
// the earlier ones left.
const std::uint8_t* bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.c_str()); }

class SymbolTableTest : public ::testing::Test {
 protected:
  // The state is reset before the sink is attached. Messages written afterwards collect in
  // console, which the name-length test searches for the error text.
  void SetUp() override {
    reset_state();
    host::set_console_sink(&console);
  }
  // The host holds a pointer to the console member, so it must be detached before the fixture
  // object is destroyed.
  void TearDown() override { host::set_console_sink(nullptr); }

  // A symbol with the given flags (and the value 7).
  Symbol* make(const std::string& name, std::uint32_t flags) {
    // An existing symbol of that name is reused, and its flags and value are overwritten. The 7
    // matters to the label tests, where a value still at 7 shows that a definition left the symbol
    // alone.
    Symbol* s = find_or_create(name);
    s->flags = flags;
    s->value = 7;
    return s;
  }
  // Counts the free pool blocks of the size class that a record with this name falls into. Names
  // whose records round to the same size share one list, so callers compare the count before and
  // after a removal and do not rely on the absolute number.
  std::size_t free_blocks_for(const std::string& name) {
    return core_state().pool.small_list_length(MemPool::round_size(Symbol::size_for(name.size())));
  }

  std::string console;
};

TEST_F(SymbolTableTest, HashPicksTheDocumentedBuckets) {
  struct Case {
    const char* name;
    std::size_t bucket;
  } cases[] = {{"a", 4321}, {"start", 3570}, {"loop", 2160}, {"main", 1208}};
  for (const Case& c : cases) {
    EXPECT_EQ(hash_name(std::string_view(c.name)).bucket, c.bucket) << c.name;
    // From a line, the name ends at the first character that cannot continue it.
    EXPECT_EQ(hash_name(bytes(std::string(c.name) + ": nop")).bucket, c.bucket) << c.name;
  }
  // The value is the hash before it is reduced to a bucket: "a" gives 12513 here and bucket 4321
  // above, a difference of 8192.
  EXPECT_EQ(hash_name(std::string_view("a")).value, 12513u);
  EXPECT_EQ(hash_name(bytes("loop:")).length, 4u);
}

// Bucket ranges keep the kinds of name apart: module locals lie from ModuleLocalBase up to
// OutsideLocalBase, and locals outside a module from there up to BucketCount. The same text
// "@loop" therefore lands in a different range once a module is open, so the two cannot be found
// in place of each other.
TEST_F(SymbolTableTest, LocalLabelsHashIntoTheirOwnBuckets) {
  std::size_t outside = hash_name(std::string_view("@loop")).bucket;
  EXPECT_GE(outside, OutsideLocalBase);
  EXPECT_LT(outside, BucketCount);
  enter_module();
  std::size_t inside = hash_name(std::string_view("@loop")).bucket;
  EXPECT_GE(inside, ModuleLocalBase);
  EXPECT_LT(inside, OutsideLocalBase);
  ASSERT_TRUE(leave_module());
  // Another local-label character makes '@' names ordinary ones.
  set_local_label_char('.');
  EXPECT_LT(hash_name(std::string_view("@loop")).bucket, NameBuckets);
  EXPECT_GE(hash_name(std::string_view(".loop")).bucket, OutsideLocalBase);
}

TEST_F(SymbolTableTest, LookupIsCaseExactAndCreateShadows) {
  Symbol* start = find_or_create("start");
  EXPECT_EQ(find_or_create("start"), start);
  EXPECT_EQ(lookup(bytes("start,1")), start);
  EXPECT_EQ(lookup("Start"), nullptr);
  EXPECT_NE(find_or_create("Start"), start);

  // Unlike find_or_create, create adds a second record even though the name exists. The newer one
  // hides the older, and each unlink takes off just the front one, so two unlinks are needed
  // before the name is gone and a third reports false.
  Symbol* newer = create("start");
  EXPECT_EQ(lookup("start"), newer);
  EXPECT_TRUE(unlink("start"));
  EXPECT_EQ(lookup("start"), start);
  EXPECT_TRUE(unlink("start"));
  EXPECT_EQ(lookup("start"), nullptr);
  EXPECT_FALSE(unlink("start"));
  EXPECT_FALSE(remove("start"));
  EXPECT_FALSE(remove_and_free("start"));
}

// The shortest names (register names among them) are answered from a cache in
// front of the name index; it must follow every change to the table.
TEST_F(SymbolTableTest, ShortNamesFollowCreationShadowingAndRemoval) {
  // The lengths run from one to four characters. Each step that changes which record is in front
  // is followed by a lookup, so a stale answer shows at once.
  for (const char* name : {"r", "sp", "r15", "r150"}) {
    EXPECT_EQ(lookup(name), nullptr) << name;
    Symbol* older = find_or_create(name);
    EXPECT_EQ(lookup(name), older) << name;
    Symbol* newer = create(name);
    EXPECT_EQ(lookup(name), newer) << name;
    // The newer record's memory is released here, so a cached pointer to it would dangle; the
    // lookup must fall back to the older record.
    EXPECT_TRUE(remove_and_free(name)) << name;
    EXPECT_EQ(lookup(name), older) << name;
    EXPECT_TRUE(unlink(name)) << name;
    EXPECT_EQ(lookup(name), nullptr) << name;
  }
}

TEST_F(SymbolTableTest, ShortNamesSharingCacheSlotsKeepTheirOwnSymbols) {
  std::vector<std::string> names;
  // Builds 26 * 10 = 260 two-character names, "a0" to "z9".
  for (char a = 'a'; a <= 'z'; ++a)
    for (char b = '0'; b <= '9'; ++b) names.push_back({a, b});
  std::vector<Symbol*> symbols;
  for (const std::string& n : names) symbols.push_back(find_or_create(n));
  // The second round repeats the lookups after the first has gone through all 260 names, so an
  // entry displaced by another name must be found again correctly.
  for (int round = 0; round < 2; ++round)
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(lookup(names[i]), symbols[i]) << names[i];
}

TEST_F(SymbolTableTest, AliasIsFollowedOnce) {
  Symbol* target = make("target", SymAbsolute);
  Symbol* middle = make("middle", SymAlias);
  // An alias keeps the address of its target symbol in value, which is why the pointer is cast to
  // an integer.
  middle->value = reinterpret_cast<std::intptr_t>(target);
  Symbol* outer = make("outer", SymAlias);
  outer->value = reinterpret_cast<std::intptr_t>(middle);
  EXPECT_EQ(lookup("middle"), target);
  EXPECT_EQ(find_or_create("middle"), target);
  // An alias of an alias is not followed further, so a cycle cannot loop.
  EXPECT_EQ(lookup("outer"), middle);
  // Closes the ring target -> outer -> middle -> target. A lookup of "target" takes one step and
  // stops at outer.
  target->flags = SymAlias;
  target->value = reinterpret_cast<std::intptr_t>(outer);
  EXPECT_EQ(lookup("target"), outer);
}

// Plain removal gives the record's block back to the pool for flags 0, SymRegister and SymSection.
// For the other kinds in the table the name disappears but the block is not returned, because
// pointers to the record may still be in use.
TEST_F(SymbolTableTest, RemoveFreesOnlySymbolsNothingElseMayHold) {
  struct Case {
    std::uint32_t flags;
    bool freed;
  } cases[] = {
      {0, true},
      {SymRegister, true},
      {SymSection, true},
      {SymAbsolute, false},
      {SymRelocatable, false},
      {SymRedefinable, false},
      {SymMacro, false},
      {SymShortMacro, false},
      {SymAbsolute | SymEquated, false},
      {SymAlias, false},
  };
  for (const Case& c : cases) {
    make("victim", c.flags);
    // The count is taken after make, which may itself have drawn a block from this free list. In
    // the next line only the removal can change it, by 1 when the record is freed and by 0 when it
    // is kept.
    std::size_t before = free_blocks_for("victim");
    ASSERT_TRUE(remove("victim"));
    EXPECT_EQ(lookup("victim"), nullptr);
    EXPECT_EQ(free_blocks_for("victim") - before, c.freed ? 1u : 0u) << std::hex << c.flags;
  }
  // A macro record is kept by remove, as the table above shows, while remove_and_free returns its
  // block regardless.
  make("gone", SymMacro);
  std::size_t before = free_blocks_for("gone");
  ASSERT_TRUE(remove_and_free("gone"));
  EXPECT_EQ(free_blocks_for("gone") - before, 1u);
}

// Unlinking only takes the record out of the table. Code that still holds the pointer can read its
// flags and value afterwards, as the last two checks do.
TEST_F(SymbolTableTest, UnlinkedRecordKeepsItsValue) {
  Symbol* x = make("x", SymAbsolute | SymEquated);
  Symbol* older = x;
  Symbol* newer = create("x");
  newer->flags = SymAbsolute;
  newer->value = 9;
  ASSERT_TRUE(unlink("x"));
  EXPECT_EQ(lookup("x"), older);
  EXPECT_EQ(newer->value, 9);
  EXPECT_EQ(newer->flags, SymAbsolute);
}

TEST_F(SymbolTableTest, NamesUpTo255BytesAreStoredLongerOnesRejected) {
  std::string longest(255, 'n');
  Symbol* s = find_or_create(longest);
  EXPECT_EQ(s->name_len, 255);
  EXPECT_EQ(s->name_view(), longest);
  EXPECT_EQ(lookup(bytes(longest)), s);

  // One byte over the limit. A lookup just finds nothing, while both creating calls print the
  // message and throw ErrorTail.
  std::string too_long(256, 'n');
  EXPECT_EQ(lookup(too_long), nullptr);
  EXPECT_THROW(find_or_create(bytes(too_long)), ErrorTail);
  EXPECT_THROW(create(too_long), ErrorTail);
  EXPECT_NE(console.find("Name too long"), std::string::npos);
  // The long name did not end up as its 255-byte prefix.
  EXPECT_EQ(lookup(longest), s);
  EXPECT_EQ(s->link, nullptr);
}

TEST_F(SymbolTableTest, StringEquateTextsAreReplacedAndMayHoldLists) {
  Symbol* s = find_or_create("s");
  set_symbol_text(s, "abc");
  EXPECT_TRUE(is_string_equate(s));
  EXPECT_STREQ(symbol_text(s), "abc");
  set_symbol_text(s, "longer text");
  EXPECT_STREQ(symbol_text(s), "longer text");

  // The length is passed explicitly because the text contains zero bytes, at which the plain
  // C-string constructor would stop. The seven bytes are x, 0, 0x86, y, z, 0 and 0x87. symbol_text
  // read as a C string yields "x", whereas symbol_text_block returns all seven followed by a
  // terminating zero.
  const std::string list("x\0\x86yz\0\x87", 7);
  set_symbol_text(s, list);
  EXPECT_STREQ(symbol_text(s), "x");
  EXPECT_EQ(symbol_text_block(s), list + '\0');
  EXPECT_TRUE(remove("s"));
}

// The expected order follows the bucket numbers from the hash test: main 1208, loop 2160, start
// 3570. "@local" hashes beyond the name buckets, so the sweep passes it by and it is still present
// at the end.
TEST_F(SymbolTableTest, SweepVisitsNameBucketsInOrderAndToleratesUnlinking) {
  for (const char* n : {"main", "loop", "start", "@local"}) make(n, SymAbsolute);
  std::vector<std::string> seen;
  sweep_symbols([&](Symbol* s) {
    seen.emplace_back(s->name_view());
    // Removes the very symbol being visited, so the sweep must be able to go on without that
    // record still being in its chain.
    unlink(s->name_view());
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"main", "loop", "start"}));
  EXPECT_EQ(lookup("main"), nullptr);
  EXPECT_NE(lookup("@local"), nullptr);
}

// The label rules: (flags before, state) -> (result, flags after).
TEST_F(SymbolTableTest, LabelRules) {
  // A location different from the 7 that make stores, so the value tells which path was taken:
  // 0x40 for a new definition, 7 for a symbol that was already defined.
  sections_state().loc.pc = 0x40;
  struct Case {
    const char* name;
    std::uint32_t before;
    LabelState expect;
    std::uint32_t after;
  } cases[] = {
      {"fresh", 0, LabelState::New, SymAbsolute},
      {"marked_xref", SymXref, LabelState::New, SymXref | SymAbsolute},
      {"global_both", SymXdef | SymXref, LabelState::New, SymXdef | SymAbsolute},
      {"global_in_sect", SymXdef | SymXref | SymRelocatable, LabelState::New, SymXdef | SymAbsolute},
      {"equate", SymAbsolute | SymEquated, LabelState::Existing, SymAbsolute | SymEquated},
      {"set_sym", SymRedefinable | SymEquated, LabelState::Existing, SymRedefinable | SymEquated},
      {"exported", SymXdef | SymAbsolute, LabelState::Existing, SymXdef | SymAbsolute},
  };
  for (const Case& c : cases) {
    Symbol* s = make(c.name, c.before);
    EXPECT_EQ(define_statement_label(bytes(c.name)), c.expect) << c.name;
    // The outcome is also left in the shared label state, where the symbol and its New or Existing
    // result must agree with the return value.
    EXPECT_EQ(symbols_state().label.symbol, s);
    EXPECT_EQ(symbols_state().label.state, c.expect);
    EXPECT_EQ(s->flags, c.after) << c.name;
    EXPECT_EQ(s->value, c.expect == LabelState::New ? 0x40 : 7) << c.name;
  }
}

// Export needs both linkable output and public_on. A local label is not exported and uses up no
// external number, so "second" gets the number right after "first" although "@local" was defined
// between them.
TEST_F(SymbolTableTest, PublicLabelsOfLinkableOutputAreExported) {
  core_state().settings.linkable = true;
  symbols_state().public_on = true;
  define_statement_label(bytes("first"));
  define_statement_label(bytes("@local"));
  define_statement_label(bytes("second"));
  Symbol* pre = make("pre", SymXdef | SymXref);
  pre->ext_number = 1;
  define_statement_label(bytes("pre"));
  EXPECT_EQ(lookup("first")->flags, SymXdef | SymAbsolute);
  EXPECT_EQ(lookup("@local")->flags, SymAbsolute);
  EXPECT_EQ(lookup("@local")->ext_number, 0);
  EXPECT_EQ(lookup("second")->ext_number, lookup("first")->ext_number + 1);
  EXPECT_EQ(pre->ext_number, 1) << "an exported symbol keeps its number";
  // public_on stays set here, which shows that it has no effect on its own.
  core_state().settings.linkable = false;
  define_statement_label(bytes("unlinked"));
  EXPECT_EQ(lookup("unlinked")->flags, SymAbsolute);
}

TEST_F(SymbolTableTest, LabelsInSectionsAreRelocatable) {
  // The section "data" belongs to a word group and "code" to no group. That is the sole reason the
  // label in "data" also carries SymWordGroup.
  Group* words = create_group(find_or_create("words"), GroupWord);
  Section* code = create_section(find_or_create("code"), nullptr, AlignWord);
  Section* data = create_section(find_or_create("data"), words, AlignWord);
  enter_section(code);
  sections_state().loc.pc = 12;
  // In a section, the label takes the current pc as its value and the section as aux: 12 in code,
  // and 4 in data below.
  define_statement_label(bytes("in_code"));
  enter_section(data);
  sections_state().loc.pc = 4;
  define_statement_label(bytes("in_data"));
  Symbol* a = lookup("in_code");
  Symbol* b = lookup("in_data");
  EXPECT_EQ(a->flags, SymRelocatable);
  EXPECT_EQ(a->value, 12);
  EXPECT_EQ(a->aux, code);
  EXPECT_EQ(b->flags, SymRelocatable | SymWordGroup);
  EXPECT_EQ(b->value, 4);
  EXPECT_EQ(b->aux, data);
}

TEST_F(SymbolTableTest, ClosedLocalScopeIsReopenedOrRetired) {
  define_statement_label(bytes("@loop"));
  Symbol* first = lookup("@loop");
  close_local_scope();
  EXPECT_EQ(lookup("@loop"), nullptr);
  // A local mentioned while the scope is closed survives the reopening too.
  Symbol* mentioned = find_or_create("@other");
  reopen_local_scope();
  EXPECT_EQ(lookup("@loop"), first);
  EXPECT_EQ(lookup("@other"), mentioned);

  // Ending a closed scope hides its locals for good, whichever way option v is set. With v on they
  // are also kept in retired_locals; with it off that list stays empty. The list is cleared first
  // so each round checks its own result.
  for (bool v : {false, true}) {
    core_state().opts.v = v;
    symbols_state().table.retired_locals.clear();
    close_local_scope();
    end_local_scope();
    EXPECT_EQ(lookup("@loop"), nullptr);
    EXPECT_EQ(symbols_state().table.retired_locals.empty(), !v);
    // Defining the name again in the new scope must produce another record, not bring back the
    // retired one.
    define_statement_label(bytes("@loop"));
    EXPECT_NE(lookup("@loop"), first);
  }
  // Nothing saved: both are harmless.
  reopen_local_scope();
  end_local_scope();
  EXPECT_NE(lookup("@loop"), nullptr);
}

TEST_F(SymbolTableTest, ScopeLeftOpenByAnAbandonedStatementIsEndedByTheNextClose) {
  define_statement_label(bytes("@a"));
  close_local_scope();
  define_statement_label(bytes("@b"));
  // This second close finds "@a" still saved from the first one. It ends that scope and saves the
  // one holding "@b", so the reopening brings back "@b" alone.
  close_local_scope();  // the statement that closed the first scope never ended it
  reopen_local_scope();
  EXPECT_EQ(lookup("@a"), nullptr);
  EXPECT_NE(lookup("@b"), nullptr);
}

// Entering a module hides the locals of its surroundings, and leaving it brings them back one
// level at a time. After the inner module, "@m1" is visible but "@outside" is not until the outer
// one is left too.
TEST_F(SymbolTableTest, ModulesNestAndRestoreTheirLocals) {
  core_state().pos.file = 0;
  core_state().pos.line = 3;
  define_statement_label(bytes("@outside"));
  enter_module();
  EXPECT_EQ(symbols_state().table.module_line, 3);
  define_statement_label(bytes("@m1"));
  core_state().pos.line = 9;
  enter_module();
  EXPECT_EQ(lookup("@m1"), nullptr);
  define_statement_label(bytes("@m2"));
  // Set just before leaving the inner module so that its single local, "@m2", is kept in the
  // retired list, giving the size of 1.
  core_state().opts.v = true;
  ASSERT_TRUE(leave_module());
  EXPECT_EQ(symbols_state().table.retired_locals.size(), 1u);
  EXPECT_EQ(symbols_state().table.module_line, 3);
  EXPECT_NE(lookup("@m1"), nullptr);
  EXPECT_EQ(lookup("@m2"), nullptr);
  EXPECT_EQ(lookup("@outside"), nullptr);
  ASSERT_TRUE(leave_module());
  EXPECT_NE(lookup("@outside"), nullptr);
  EXPECT_FALSE(module_open());
  EXPECT_FALSE(leave_module());
}

// Whole runs: values printed by inform after the source pass are not resolved
// yet, so these look at the table once the run is over.
class SymbolRunTest : public ::testing::Test {
 protected:
  // Runs in the same test share one temporary directory. The lookups that follow a run read the
  // table it left.
  test::RunResult run(const std::string& source, std::vector<std::string> switches = {}) {
    return test::assemble(dir, source, std::move(switches));
  }
  // Returns -12345 for a missing symbol, a value none of these sources produces, so an absent name
  // fails the comparison without a null access.
  static std::int32_t value_of(const char* name) {
    const Symbol* s = lookup(name);
    return s ? static_cast<std::int32_t>(s->value) : -12345;
  }
  test::TempDir dir;
};

// No equate before the last can be evaluated when it is read. Once b is 3, a = 3 + 1 = 4, c = 4 *
// 2 = 8 and d = 8 - 4 = 4.
TEST_F(SymbolRunTest, DeferredEquatesSettleInAnyOrder) {
  auto r =
      run("a equ b+1\n"
          "c equ a*2\n"
          "d equ c-a\n"
          "b equ 3\n");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(value_of("a"), 4);
  EXPECT_EQ(value_of("c"), 8);
  EXPECT_EQ(value_of("d"), 4);
  EXPECT_EQ(lookup("a")->flags, SymAbsolute | SymEquated);
}

TEST_F(SymbolRunTest, ChainsOfForwardEquatesSettle) {
  // e0 equ e1+1 ... e19999 equ e20000+1, e20000 equ 1; and a branch into the chain.
  const int n = 20000;
  std::string source = "branch equ e100*2\n";
  // Each link adds 1 to the next, so e(i) ends as 1 + (n - i): e0 is 20001, e100 is 19901 and
  // branch is 2 * 19901 = 39802. The length also tests that settling copes with very deep
  // dependencies.
  for (int i = 0; i < n; ++i) source += "e" + std::to_string(i) + " equ e" + std::to_string(i + 1) + "+1\n";
  source += "e" + std::to_string(n) + " equ 1\n";
  auto r = run(source);
  EXPECT_EQ(r.status, 0) << r.output.substr(0, 300);
  EXPECT_EQ(value_of("e0"), n + 1);
  EXPECT_EQ(value_of("e100"), n - 99);
  EXPECT_EQ(value_of("branch"), 2 * (n - 99));
  EXPECT_EQ(lookup("e0")->flags, SymAbsolute | SymEquated);
}

// With option s on, a settled equate ends as plain SymAbsolute, without the SymEquated flag seen
// in the tests above.
TEST_F(SymbolRunTest, DeferredEquateFlagsFollowOptionS) {
  auto r = run(" opt s+\na equ b\nb equ 1\n");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(lookup("a")->flags, SymAbsolute);
}

// Covers a symbol that needs itself and a pair that need each other. The run must come to an end
// with the flags still exactly SymDeferred.
TEST_F(SymbolRunTest, SelfReferenceStaysDeferredWithoutLooping) {
  auto r = run("a equ a+1\nb equ c\nc equ b\n");
  EXPECT_EQ(lookup("a")->flags, SymDeferred);
  EXPECT_EQ(lookup("b")->flags, SymDeferred);
}

// Repeating equ with the same value is accepted and set may change its own symbol, but a different
// equ value, a set on an equ symbol or a repeated label is an error.
TEST_F(SymbolRunTest, RedefinitionRules) {
  struct Case {
    const char* source;
    bool multiply_defined;
  } cases[] = {
      {"x equ 5\nx equ 5\n", false}, {"x equ 5\nx equ 6\n", true}, {"count set 1\ncount set 2\n", false},
      {"x equ 5\nx set 1\n", true},  {"lab\nlab\n", true},
  };
  for (const Case& c : cases) {
    auto r = run(c.source);
    EXPECT_EQ(r.output.find("multiply defined") != std::string::npos, c.multiply_defined)
        << c.source << r.output;
  }
  // The loop above ended with the label source, so the set source is run again to bring "count"
  // back into the table.
  run("count set 1\ncount set 2\n");
  EXPECT_EQ(value_of("count"), 2);
}

// Each ordinary label starts a new local scope, so "@loop" after "next" is a new symbol and not a
// second value for the first one. Without a label between them, the two definitions collide.
TEST_F(SymbolRunTest, LocalLabelsBelongToTheScopeOfTheirLabel) {
  auto r =
      run("start\n"
          "@loop equ 1\n"
          "first equ @loop\n"
          "next\n"
          "@loop equ 2\n"
          "second equ @loop\n");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(value_of("first"), 1);
  EXPECT_EQ(value_of("second"), 2);
  auto again = run("start\n@loop equ 1\n@loop equ 2\n");
  EXPECT_NE(again.output.find("multiply defined"), std::string::npos) << again.output;
}

// By default "named" leaves the scope of "start" open, and y finds "@x". With option d on, the
// equate's label starts a new scope, "@x" is not found there, and y stays deferred.
TEST_F(SymbolRunTest, EquateLabelsKeepTheLocalScopeUnlessOptionD) {
  const std::string source =
      "start\n"
      "@x equ 1\n"
      "named equ 5\n"
      "y equ @x\n";
  run(source);
  EXPECT_EQ(value_of("y"), 1);
  run(" opt d+\n" + source);
  EXPECT_EQ(lookup("y")->flags, SymDeferred);
}

// The two values must differ, because an equate repeated with the same value is accepted and would
// not show that the names had been folded together.
TEST_F(SymbolRunTest, CaseRuleDecidesWhetherNamesDiffer) {
  auto folded = run("Start equ 1\nSTART equ 2\n");
  EXPECT_NE(folded.output.find("multiply defined"), std::string::npos) << folded.output;
  auto exact = run(" opt c+\nStart equ 1\nSTART equ 2\n");
  EXPECT_EQ(exact.status, 0) << exact.output;
  EXPECT_EQ(value_of("Start"), 1);
  EXPECT_EQ(value_of("START"), 2);
}

}  // namespace
}  // namespace pkt
