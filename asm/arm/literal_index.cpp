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

// The rest of the key, once the hashes agree.
bool same_key(const LiteralEntry* e, const Section* section, const std::uint8_t* expr, std::size_t length) {
  return e->section == section && e->length == length && std::memcmp(e->expr, expr, length) == 0;
}

}  // namespace

std::size_t LiteralIndex::slot_for(const Section* section, std::uint32_t hash, const std::uint8_t* expr,
                                   std::size_t length) const {
  std::size_t i = home_of(section, hash) & mask();
  for (;; i = (i + 1) & mask()) {
    const Slot& s = slots_[i];
    if (!s.entry || (s.hash == hash && same_key(s.entry, section, expr, length))) return i;
  }
}

const LiteralEntry* LiteralIndex::newest(const Section* section, std::uint32_t hash, const std::uint8_t* expr,
                                         std::size_t length) const {
  if (slots_.empty()) return nullptr;
  return slots_[slot_for(section, hash, expr, length)].entry;
}

LiteralEntry* LiteralIndex::push(LiteralEntry* e) {
  if (4 * (used_ + 1) > 3 * slots_.size()) grow();
  Slot& slot = slots_[slot_for(e->section, e->hash, e->expr, e->length)];
  LiteralEntry* older = slot.entry;
  if (!older) ++used_;
  slot = {e, e->hash};
  return older;
}

void LiteralIndex::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? InitialSlots : 2 * old.size(), Slot{nullptr, 0});
  for (const Slot& s : old)
    if (s.entry) slots_[slot_for(s.entry->section, s.hash, s.entry->expr, s.entry->length)] = s;
}

}  // namespace pkt
