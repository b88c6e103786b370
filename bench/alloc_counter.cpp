// alloc_counter.cpp: the counting operator new and delete (alloc_counter.h).
#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Atomic because operator new can run on several threads at once. Its constant initializer puts
// the zero in place before any dynamic initialization, so allocations made by static constructors
// are counted too.
std::atomic<long> g_allocs{0};
// Set while a steady-state loop runs: every allocation then also calls
// gb_bench_steady_alloc, where a debugger breakpoint shows who allocates.
bool g_steady = false;
}  // namespace

extern "C" __attribute__((noinline)) void gb_bench_steady_alloc(std::size_t size) {
  // The empty asm claims to read size and touch memory, so the optimizer cannot drop calls to this
  // otherwise empty function.
  asm volatile("" : : "r"(size) : "memory");
}

namespace {
void* counted_alloc(std::size_t size) {
  // Counted before malloc is tried, so a request that fails still adds one. Relaxed order is
  // enough for a tally that publishes no other data.
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (g_steady) gb_bench_steady_alloc(size);
  // malloc(0) may return null, which would look like a failure here, so zero bytes become one.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* counted_alloc(std::size_t size, std::align_val_t align) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (g_steady) gb_bench_steady_alloc(size);
  std::size_t a = static_cast<std::size_t>(align);
  // posix_memalign rejects alignments below pointer size: with 8-byte pointers, a request for 4 is
  // raised to 8.
  if (a < sizeof(void*)) a = sizeof(void*);
  void* p = nullptr;
  if (posix_memalign(&p, a, size ? size : 1) == 0) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return counted_alloc(n); }
void* operator new[](std::size_t n) { return counted_alloc(n); }
// The exception must be caught here, since one leaving a noexcept function ends the program.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return counted_alloc(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return counted_alloc(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t n, std::align_val_t a) { return counted_alloc(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return counted_alloc(n, a); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  try {
    return counted_alloc(n, a);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  try {
    return counted_alloc(n, a);
  } catch (...) {
    return nullptr;
  }
}
// Memory from malloc and from posix_memalign both goes back through free, so the size and
// alignment arguments of the other forms can be ignored.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace gb_bench {
// The total is never reset; callers subtract an earlier reading, as frame_loop does.
long allocations() { return g_allocs.load(std::memory_order_relaxed); }
// Switches only the breakpoint hook; counting goes on either way.
void set_steady(bool on) { g_steady = on; }
}  // namespace gb_bench
