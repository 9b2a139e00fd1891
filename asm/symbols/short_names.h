// A small direct-mapped cache in front of the name index for names of one to
// three bytes (register names above all): the first symbol of such a name, or
// none, found without hashing or probing the index.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pkt {

struct Symbol;

class ShortNameCache {
 public:
  static constexpr std::size_t MaxLength = 3;

  struct Slot {
    std::uint32_t key = 0;  // 0: empty (every key holds its name's length)
    Symbol* first = nullptr;
  };

  static bool fits(std::string_view name) { return !name.empty() && name.size() <= MaxLength; }
  // The name's length and bytes packed into one word; name must fit.
  static std::uint32_t key_of(std::string_view name) {
    std::uint32_t key = static_cast<std::uint32_t>(name.size()) << LengthShift;
    for (std::size_t i = 0; i < name.size(); ++i)
      key |= std::uint32_t{static_cast<std::uint8_t>(name[i])} << (BitsPerByte * i);
    return key;
  }

  // The slot a key lives in; it holds that key's answer when slot.key == key.
  Slot& slot(std::uint32_t key) { return slots_[index_of(key)]; }
  // Called whenever the first symbol under that name may have changed.
  void forget(std::string_view name) {
    if (!fits(name)) return;
    const std::uint32_t key = key_of(name);
    Slot& s = slot(key);
    if (s.key == key) s = Slot{};
  }

 private:
  static constexpr int BitsPerByte = 8;
  static constexpr int LengthShift = 24;
  static constexpr int IndexBits = 8;
  static constexpr std::uint32_t KeyMultiplier = 0x9E3779B1u;

  std::array<Slot, std::size_t{1} << IndexBits> slots_{};

  static std::size_t index_of(std::uint32_t key) { return (key * KeyMultiplier) >> (32 - IndexBits); }
};

}  // namespace pkt
