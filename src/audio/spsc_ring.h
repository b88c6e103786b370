// spsc_ring.h: a fixed-capacity, lock-free ring between exactly one producer
// thread and one consumer thread (the mixer's command and return queues).
// Neither side ever blocks or allocates: push() fails when the ring is full,
// pop() when it is empty. Items are moved in and out, so a slot holding a
// shared pointer is empty again once popped and a later push releases
// nothing. Works without threads too (Emscripten), std::atomic only.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <utility>

namespace audio {

template <class T, std::size_t Capacity>
class SpscRing {
  static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");

 public:
  static constexpr std::size_t capacity() { return Capacity; }

  // Producer side. False (and `item` untouched) when full.
  bool push(T&& item) {
    std::size_t head = head_.load(std::memory_order_relaxed);
    if (head - tail_.load(std::memory_order_acquire) == Capacity) return false;
    slots_[head & (Capacity - 1)] = std::move(item);
    head_.store(head + 1, std::memory_order_release);
    return true;
  }
  bool push(const T& item) {
    T copy = item;
    return push(std::move(copy));
  }

  // Consumer side. False when empty.
  bool pop(T& out) {
    std::size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail == head_.load(std::memory_order_acquire)) return false;
    out = std::move(slots_[tail & (Capacity - 1)]);
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }

  // Either side; a snapshot that may be stale by the time it is read.
  std::size_t size() const {
    return head_.load(std::memory_order_acquire) - tail_.load(std::memory_order_acquire);
  }
  bool empty() const { return size() == 0; }

 private:
  std::array<T, Capacity> slots_{};
  alignas(64) std::atomic<std::size_t> head_{0};  // next slot to write (producer)
  alignas(64) std::atomic<std::size_t> tail_{0};  // next slot to read (consumer)
};

}  // namespace audio
