// The name index: open addressing with linear probing over a table that
// doubles before it is three quarters full; removal shifts the entries behind
// a freed slot back, so a lookup never passes a gap that does not end its probe.
#include "symbols/name_index.h"

#include <cstring>

#include "symbols/symbol.h"

namespace pkt {

namespace {

constexpr std::size_t InitialSlots = 4096;
constexpr std::uint64_t FnvOffset = 14695981039346656037ull;
constexpr std::uint64_t FnvPrime = 1099511628211ull;
constexpr int HalfBits = 32;

std::uint32_t hash_of(std::string_view name) {
  std::uint64_t h = FnvOffset;
  for (char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * FnvPrime;
  return static_cast<std::uint32_t>(h ^ (h >> HalfBits));
}

bool names_match(const NameIndex::Entry& e, std::uint32_t hash, std::string_view name) {
  return e.hash == hash && e.first->name_len == name.size() &&
         std::memcmp(e.first->name, name.data(), name.size()) == 0;
}

}  // namespace

NameIndex::Entry* NameIndex::find(std::string_view name) {
  if (slots_.empty()) return nullptr;
  const std::uint32_t hash = hash_of(name);
  for (std::size_t i = hash & mask();; i = (i + 1) & mask()) {
    Entry& e = slots_[i];
    if (!e.first) return nullptr;
    if (names_match(e, hash, name)) return &e;
  }
}

void NameIndex::add(Symbol* sym) {
  if (4 * (used_ + 1) > 3 * slots_.size()) grow();
  place(Entry{sym, hash_of(sym->name_view()), 1});
  ++used_;
}

void NameIndex::erase(Entry* entry) {
  std::size_t hole = static_cast<std::size_t>(entry - slots_.data());
  for (std::size_t j = (hole + 1) & mask(); slots_[j].first; j = (j + 1) & mask()) {
    // An entry may move back into the hole unless its home lies after the
    // hole, up to its own slot (cyclically).
    const std::size_t home = slots_[j].hash & mask();
    const bool stays = hole <= j ? hole < home && home <= j : hole < home || home <= j;
    if (stays) continue;
    slots_[hole] = slots_[j];
    hole = j;
  }
  slots_[hole].first = nullptr;
  --used_;
}

void NameIndex::place(const Entry& entry) {
  std::size_t i = entry.hash & mask();
  while (slots_[i].first) i = (i + 1) & mask();
  slots_[i] = entry;
}

void NameIndex::grow() {
  std::vector<Entry> old = std::move(slots_);
  slots_.assign(old.empty() ? InitialSlots : 2 * old.size(), Entry{nullptr, 0, 0});
  for (const Entry& e : old)
    if (e.first) place(e);
}

}  // namespace pkt
