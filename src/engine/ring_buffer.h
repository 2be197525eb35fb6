#pragma once
// The newest `capacity` items of a stream, oldest first. Once full, a new item takes the place of
// the oldest, so keeping the last N log lines costs neither shifting nor, for strings whose buffer
// is reused, allocation.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class RingBuffer {
 public:
  explicit RingBuffer(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

  template <class U>
  void push(U&& item) {
    if (items_.size() < capacity_) {
      items_.emplace_back(std::forward<U>(item));
      return;
    }
    items_[oldest_] = std::forward<U>(item);
    oldest_ = (oldest_ + 1) % capacity_;
  }

  std::size_t size() const { return items_.size(); }
  std::size_t capacity() const { return capacity_; }
  bool empty() const { return items_.empty(); }
  const T& newest() const { return items_[(oldest_ + items_.size() - 1) % items_.size()]; }

  // The items, oldest first.
  std::vector<T> items() const {
    std::vector<T> out;
    out.reserve(items_.size());
    out.insert(out.end(), items_.begin() + static_cast<std::ptrdiff_t>(oldest_), items_.end());
    out.insert(out.end(), items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(oldest_));
    return out;
  }
  // Empties the buffer, keeping its room.
  void clear() {
    items_.clear();
    oldest_ = 0;
  }
  // The items, oldest first, leaving the buffer empty.
  std::vector<T> take() {
    std::rotate(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(oldest_),
                items_.end());
    oldest_ = 0;
    return std::exchange(items_, {});
  }

 private:
  std::size_t capacity_;
  std::size_t oldest_ = 0;  // index of the oldest item once the buffer is full
  std::vector<T> items_;
};

}  // namespace engine
