// The name index: open addressing with linear probing over a table that
// doubles before it is three quarters full; removal shifts the entries behind
// a freed slot back, so a lookup never passes a gap that does not end its probe.
#include "symbols/name_index.h"

#include <cstring>

#include "symbols/name_bytes.h"
#include "symbols/symbol.h"

namespace pkt {

namespace {

constexpr std::size_t InitialSlots = 4096;
constexpr std::uint64_t HashSeed = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t HashMultiplier = 0xBF58476D1CE4E5B9ull;
constexpr int ChunkBytes = 8;
constexpr int HalfBits = 32;
constexpr int MixShift = 29;

std::uint64_t mix(std::uint64_t h, std::uint64_t chunk) {
  h = (h ^ chunk) * HashMultiplier;
  return h ^ (h >> MixShift);
}

// Eight bytes at a time, the tail gathered into one last chunk: most names are
// shorter than a chunk and cost one multiplication.
std::uint32_t hash_of(std::string_view name) {
  const char* p = name.data();
  std::size_t n = name.size();
  std::uint64_t h = HashSeed ^ n;
  for (; n >= ChunkBytes; n -= ChunkBytes, p += ChunkBytes) {
    std::uint64_t chunk;
    std::memcpy(&chunk, p, ChunkBytes);
    h = mix(h, chunk);
  }
  std::uint64_t tail = 0;
  for (std::size_t i = 0; i < n; ++i) tail |= std::uint64_t{static_cast<std::uint8_t>(p[i])} << (8 * i);
  h = mix(h, tail);
  return static_cast<std::uint32_t>(h ^ (h >> HalfBits));
}

bool names_match(const NameIndex::Entry& e, std::uint32_t hash, std::string_view name) {
  return e.hash == hash && e.first->name_len == name.size() &&
         same_name_bytes(e.first->name, name.data(), name.size());
}

}  // namespace

NameIndex::Entry& NameIndex::slot_for(std::string_view name, std::uint32_t hash) {
  std::size_t i = hash & mask();
  while (slots_[i].first && !names_match(slots_[i], hash, name)) i = (i + 1) & mask();
  return slots_[i];
}

NameIndex::Entry* NameIndex::find(std::string_view name) {
  if (slots_.empty()) return nullptr;
  Entry& e = slot_for(name, hash_of(name));
  return e.first ? &e : nullptr;
}

void NameIndex::add(Symbol* sym) {
  if (4 * (used_ + 1) > 3 * slots_.size()) grow();
  place(Entry{sym, hash_of(sym->name_view()), 1});
  ++used_;
}

NameIndex::Entry& NameIndex::entry_for(Symbol* sym) {
  if (4 * (used_ + 1) > 3 * slots_.size()) grow();
  const std::string_view name = sym->name_view();
  const std::uint32_t hash = hash_of(name);
  Entry& e = slot_for(name, hash);
  if (!e.first) {
    e = Entry{sym, hash, 0};
    ++used_;
  }
  return e;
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
