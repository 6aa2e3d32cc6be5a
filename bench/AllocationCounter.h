#pragma once
// Counts every heap allocation of the benchmark program that includes it, so a benchmark can
// report allocations per frame next to its time.
//
//   #include "AllocationCounter.h"          // in exactly one file of the program
//   const long long before = horde::bench::Allocations();
//   ... work ...
//   state.counters["allocs_per_frame"] = horde::bench::PerIteration(before, state);
//
// It replaces the global operator new/delete, so include it from the program's single source.
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

namespace horde::bench {
inline std::atomic<long long> g_allocationCount{0};

inline long long Allocations() {
    return g_allocationCount.load(std::memory_order_relaxed);
}

// Allocations since `before`, divided by the benchmark's iterations.
inline double PerIteration(long long before, const benchmark::State& state) {
    const auto iterations = state.iterations() > 0 ? state.iterations() : 1;
    return static_cast<double>(Allocations() - before) / static_cast<double>(iterations);
}
} // namespace horde::bench

// The replacements pair malloc with free on purpose.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

[[gnu::noinline]] void* operator new(std::size_t size) {
    horde::bench::g_allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    horde::bench::g_allocationCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
