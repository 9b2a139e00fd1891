// Deterministic pseudo-random numbers (SplitMix64): one seed gives one program
// on every machine and with every standard library.
#pragma once
#include <cstddef>
#include <cstdint>

namespace gen {

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += Increment);
    z = (z ^ (z >> 30)) * Mix1;
    z = (z ^ (z >> 27)) * Mix2;
    return z ^ (z >> 31);
  }
  // A number from 0 to n - 1.
  std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(next() % n); }
  // A number from lo to hi, both included.
  int between(int lo, int hi) {
    return lo + static_cast<int>(below(static_cast<std::uint32_t>(hi - lo + 1)));
  }
  bool chance(int percent) { return below(100) < static_cast<std::uint32_t>(percent); }
  template <class T, std::size_t N>
  const T& pick(const T (&items)[N]) {
    return items[below(N)];
  }

 private:
  static constexpr std::uint64_t Increment = 0x9E3779B97F4A7C15ull;
  static constexpr std::uint64_t Mix1 = 0xBF58476D1CE4E5B9ull;
  static constexpr std::uint64_t Mix2 = 0x94D049BB133111EBull;
  std::uint64_t state_;
};

}  // namespace gen
