// The name index against the bucket chains it stands beside: whatever mix of
// creation, shadowing and removal, a name is found as the first symbol of that
// name in its chain from the head, new names still go to the end of their
// chain, and removal takes the first of a name.
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "host/host.h"
#include "run/assembly_state.h"
#include "symbols/symbol_table.h"
#include "symbols/symbols_state.h"

namespace pkt {
namespace {

class NameIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_state();
    host::set_console_sink(&console);
  }
  void TearDown() override { host::set_console_sink(nullptr); }

  // The chain of a name bucket as it stands, from its head.
  static std::vector<Symbol*> chain(std::size_t bucket) {
    std::vector<Symbol*> out;
    for (Symbol* s = symbols_state().table.buckets[bucket]; s; s = s->link) out.push_back(s);
    return out;
  }
  // The first symbol of that name found by walking its chain.
  static Symbol* walked(const std::string& name) {
    for (Symbol* s : chain(hash_name(name).bucket))
      if (s->name_view() == name) return s;
    return nullptr;
  }

  std::string console;
};

// Names that share one bucket, so that chains hold several names each.
std::vector<std::string> crowded_names(std::size_t per_bucket, std::size_t buckets) {
  std::map<std::size_t, std::vector<std::string>> by_bucket;
  std::vector<std::string> out;
  for (int i = 0; out.size() < per_bucket * buckets; ++i) {
    std::string name = "n" + std::to_string(i);
    auto& group = by_bucket[hash_name(name).bucket];
    group.push_back(name);
    if (group.size() == per_bucket) out.insert(out.end(), group.begin(), group.end());
  }
  return out;
}

TEST_F(NameIndexTest, AgreesWithTheChainsThroughAnyMixOfChanges) {
  const std::vector<std::string> names = crowded_names(6, 4);
  std::mt19937 random(12345);
  for (int step = 0; step < 20000; ++step) {
    const std::string& name = names[random() % names.size()];
    switch (random() % 5) {
      case 0: find_or_create(name); break;
      case 1: create(name); break;
      case 2: remove_and_free(name); break;
      case 3: unlink(name); break;
      default: break;
    }
    ASSERT_EQ(lookup(name), walked(name)) << name << " at step " << step;
  }
  for (const std::string& name : names) EXPECT_EQ(lookup(name), walked(name)) << name;
}

TEST_F(NameIndexTest, NewNamesGoToTheEndOfTheirChainAfterAnyRemoval) {
  const std::vector<std::string> names = crowded_names(4, 1);
  const std::size_t bucket = hash_name(names[0]).bucket;
  Symbol* a = find_or_create(names[0]);
  Symbol* b = find_or_create(names[1]);
  Symbol* shadow = create(names[1]);
  EXPECT_EQ(chain(bucket), (std::vector<Symbol*>{shadow, a, b}));
  ASSERT_TRUE(unlink(names[1]));  // the shadow goes, the older one is found again
  EXPECT_EQ(lookup(names[1]), b);
  ASSERT_TRUE(unlink(names[1]));  // the last of the chain goes
  Symbol* c = find_or_create(names[2]);
  EXPECT_EQ(chain(bucket), (std::vector<Symbol*>{a, c}));
  ASSERT_TRUE(remove_and_free(names[0]));
  ASSERT_TRUE(remove_and_free(names[2]));
  Symbol* d = find_or_create(names[3]);
  EXPECT_EQ(chain(bucket), (std::vector<Symbol*>{d}));
}

// Enough names to make the index grow several times, removed in another order.
TEST_F(NameIndexTest, ManyNamesAreFoundUntilRemoved) {
  std::vector<std::string> names;
  for (int i = 0; i < 50000; ++i) names.push_back("label_" + std::to_string(i));
  std::vector<Symbol*> symbols;
  for (const std::string& n : names) symbols.push_back(find_or_create(n));
  for (std::size_t i = 0; i < names.size(); ++i) ASSERT_EQ(lookup(names[i]), symbols[i]) << names[i];
  std::vector<std::size_t> order(names.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  const std::size_t half = order.size() / 2;
  for (std::size_t k = 0; k < half; ++k) ASSERT_TRUE(remove_and_free(names[order[k]]));
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::size_t i = order[k];
    ASSERT_EQ(lookup(names[i]), k < half ? nullptr : symbols[i]) << names[i];
  }
}

}  // namespace
}  // namespace pkt
