// An index of the placed literal words by section and expression: for each,
// the newest placed word, from which the older ones of the same section and
// expression are linked. A load's search then meets only words it could share.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pkt {

struct LiteralEntry;
struct Section;

class LiteralIndex {
 public:
  // The newest placed word of section with this expression, or nullptr.
  const LiteralEntry* newest(const Section* section, std::uint32_t hash, const std::uint8_t* expr,
                             std::size_t length) const;
  // Makes e the newest word of its section and expression; returns the word it
  // follows (nullptr when it is the first).
  LiteralEntry* push(LiteralEntry* e);

 private:
  // A slot keeps its word's hash, so that a probe passes other words without
  // reading them.
  struct Slot {
    LiteralEntry* entry;  // nullptr: free
    std::uint32_t hash;
  };
  std::vector<Slot> slots_;  // open addressing, linear probing; a power of two
  std::size_t used_ = 0;

  std::size_t mask() const { return slots_.size() - 1; }
  // The slot of that section and expression, or the free slot that ends its probe.
  std::size_t slot_for(const Section* section, std::uint32_t hash, const std::uint8_t* expr,
                       std::size_t length) const;
  void grow();
};

}  // namespace pkt
