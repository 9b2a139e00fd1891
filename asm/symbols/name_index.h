// An index of the names in the symbol table's name buckets: for each name, the
// first symbol of that name in its bucket and how many there are. The buckets
// keep the order every sweep and shadowing rule sees; the index only finds a
// name without walking a bucket, at the same cost for a million names as for a
// thousand.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pkt {

struct Symbol;

class NameIndex {
 public:
  struct Entry {
    Symbol* first;        // the first symbol of the name in its bucket; nullptr: a free slot
    std::uint32_t hash;   // of the name
    std::uint32_t count;  // symbols of the name in the buckets
  };

  // The entry of that name, or nullptr.
  Entry* find(std::string_view name);
  // Adds a name not in the index yet, with sym as its first and only symbol.
  void add(Symbol* sym);
  // The entry of sym's name; a new one (sym first, a count of 0) when the name
  // is not in the index yet. One probe where find and add would take two.
  Entry& entry_for(Symbol* sym);
  // Removes an entry find returned.
  void erase(Entry* entry);

 private:
  std::vector<Entry> slots_;  // open addressing, linear probing; a power of two
  std::size_t used_ = 0;

  std::size_t mask() const { return slots_.size() - 1; }
  // The slot holding that name, or the free slot that ends its probe.
  Entry& slot_for(std::string_view name, std::uint32_t hash);
  void place(const Entry& entry);
  void grow();
};

}  // namespace pkt
