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
  // Visits the items of a snapshot taken when the walk begins, each once: an
  // item removed during the walk is not visited after that (wherever it was in
  // the list; removal moves the last item into its place), one added or added
  // back during the walk waits for the next walk. Items must stay alive during
  // the walk (the world frees objects only at its destroy step).
  template <class F>
  void each(F&& f) {
    std::vector<Entry> nested;
    std::vector<Entry>& snap = walking_ ? nested : walk_;  // a walk inside a walk gets its own snapshot
    const bool outer = !walking_;
    walking_ = true;
    snap.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) snap.push_back({items_[i], slots_[i]});
    for (const Entry& e : snap)
      if (*e.slot >= 0) f(e.item);
    if (outer) walking_ = false;
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  struct Entry {
    T* item;
    int* slot;  // the item's slot field: -1 once removed
  };
  std::vector<T*> items_;
  std::vector<int*> slots_;
  std::vector<Entry> walk_;
  bool walking_ = false;
};

}  // namespace scene
