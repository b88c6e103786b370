// alloc_counter.h: counting replacements of the global operator new and
// delete, linked into a benchmark so that it can report the allocations a
// running frame makes (the engine's goal is none in steady state).
#pragma once

#include <cstddef>

namespace gb_bench {
// Calls of operator new (any form) so far.
long allocations();
// While on, every allocation also calls gb_bench_steady_alloc, where a
// debugger breakpoint shows who allocates.
void set_steady(bool on);
}  // namespace gb_bench

extern "C" void gb_bench_steady_alloc(std::size_t size);
