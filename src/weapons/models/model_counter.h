// model_counter.h: the round counter shared by the per-model weapons. Each
// member (bulletSS, bullets_kriss, ...) is a class with its own round count
// and capacity and hands this base its row: its capacity, the cocked flag it
// clears at 0, and the names of its decrement and set messages. Every frame
// it writes "count/capacity" into "txt_bullets_num"; an empty weapon is
// never cocked.
#pragma once

#include "scene/ref.h"
#include "scene/script_class.h"
#include "scene/ui.h"

namespace gb {

struct CounterRow {
  int* count = nullptr;        // rounds in the magazine and the chamber
  int* max_bullets = nullptr;  // the capacity shown beside them
  int capacity = 0;
  bool* cocked = nullptr;  // cleared whenever the count is 0 (null: none)
  const char* decrement = "dec_bulets";
  const char* set = "set_bulets";
  const char* label = "txt_bullets_num";  // the label object
};

class model_counter : public scene::Script {
 public:
  explicit model_counter(const CounterRow& row) : row_(row) {}

  template <class T>
  static void describe_member(scene::ScriptClass<T>& c) {
    c.message(T::kRow.decrement, static_cast<void (T::*)()>(&model_counter::dec_bulets))
        .message(T::kRow.set, static_cast<void (T::*)(int)>(&model_counter::set_bulets))
        .statics([] {
          *T::kRow.count = 0;
          *T::kRow.max_bullets = T::kRow.capacity;
        });
  }

  void on_start() override;
  void update() override;

  // One round less; nothing while ammunition is unlimited, never below 0.
  void dec_bulets();
  void set_bulets(int value);

 private:
  const CounterRow& row_;
  scene::CRef<scene::Text> label_;
};

}  // namespace gb
