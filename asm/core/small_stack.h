// A stack that keeps its first few elements inline and only allocates beyond
// them: the stacks of a walk that is nearly always shallow cost no heap.
#pragma once
#include <cstddef>
#include <vector>

namespace pkt {

template <class T, std::size_t InlineCount>
class SmallStack {
 public:
  void push_back(const T& value) {
    if (size_ < InlineCount)
      inline_[size_] = value;
    else
      spill_.push_back(value);
    ++size_;
  }
  void pop_back() {
    if (size_ > InlineCount) spill_.pop_back();
    --size_;
  }
  T& back() { return (*this)[size_ - 1]; }
  T& operator[](std::size_t i) { return i < InlineCount ? inline_[i] : spill_[i - InlineCount]; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  T inline_[InlineCount];  // left uninitialised: an element is written before it is read
  std::vector<T> spill_;
  std::size_t size_ = 0;
};

}  // namespace pkt
