// The index of placed literal words: open addressing with linear probing over a
// table that doubles before it is three quarters full. Entries are never
// removed: a placed word stays placed for the rest of the run.
#include "arm/literal_index.h"

#include <cstring>

#include "arm/arm_state.h"

namespace pkt {

namespace {

constexpr std::size_t InitialSlots = 256;
constexpr std::uint64_t SectionMultiplier = 0x9E3779B97F4A7C15ull;
constexpr int SectionShift = 32;

std::size_t home_of(const Section* section, std::uint32_t hash) {
  const auto s = reinterpret_cast<std::uintptr_t>(section);
  return hash ^ static_cast<std::size_t>((s * SectionMultiplier) >> SectionShift);
}

bool same_key(const LiteralEntry* e, const Section* section, std::uint32_t hash, const std::uint8_t* expr,
              std::size_t length) {
  return e->hash == hash && e->section == section && e->length == length &&
         std::memcmp(e->expr, expr, length) == 0;
}

}  // namespace

std::size_t LiteralIndex::slot_for(const Section* section, std::uint32_t hash, const std::uint8_t* expr,
                                   std::size_t length) const {
  std::size_t i = home_of(section, hash) & mask();
  while (slots_[i] && !same_key(slots_[i], section, hash, expr, length)) i = (i + 1) & mask();
  return i;
}

const LiteralEntry* LiteralIndex::newest(const Section* section, std::uint32_t hash, const std::uint8_t* expr,
                                         std::size_t length) const {
  if (slots_.empty()) return nullptr;
  return slots_[slot_for(section, hash, expr, length)];
}

LiteralEntry* LiteralIndex::push(LiteralEntry* e) {
  if (4 * (used_ + 1) > 3 * slots_.size()) grow();
  LiteralEntry*& slot = slots_[slot_for(e->section, e->hash, e->expr, e->length)];
  LiteralEntry* older = slot;
  if (!older) ++used_;
  slot = e;
  return older;
}

void LiteralIndex::grow() {
  std::vector<LiteralEntry*> old = std::move(slots_);
  slots_.assign(old.empty() ? InitialSlots : 2 * old.size(), nullptr);
  for (LiteralEntry* e : old)
    if (e) slots_[slot_for(e->section, e->hash, e->expr, e->length)] = e;
}

}  // namespace pkt
