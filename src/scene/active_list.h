// active_list.h: the components of one kind whose objects are active, so the
// frame touches only what is active. Adding and removing are O(1).
#pragma once

#include <vector>

namespace scene {

template <class T>
class ActiveList {
 public:
  void add(T* c, int& slot) {
    if (slot >= 0) return;
    slot = static_cast<int>(items_.size());
    items_.push_back(c);
    slots_.push_back(&slot);
  }
  void remove(int& slot) {
    if (slot < 0) return;
    std::size_t i = static_cast<std::size_t>(slot);
    items_[i] = items_.back();
    slots_[i] = slots_.back();
    *slots_[i] = static_cast<int>(i);
    items_.pop_back();
    slots_.pop_back();
    slot = -1;
  }
  std::size_t size() const { return items_.size(); }
  T* operator[](std::size_t i) const { return items_[i]; }
  // Iterates over a snapshot-safe index range: items added during the walk are
  // visited, items removed are not revisited.
  template <class F>
  void each(F&& f) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      T* c = items_[i];
      f(c);
      if (i < items_.size() && items_[i] != c) --i;  // c was removed and replaced by the last one
    }
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
  std::vector<int*> slots_;
};

}  // namespace scene
