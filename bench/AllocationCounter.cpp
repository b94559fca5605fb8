/*
 * Counts the process's heap allocations by defining malloc, its relatives and the global operator
 * new and delete in the binary itself, with glibc's __libc_ entry points doing the real work.
 * Requests pass through counted(), which adds to shared atomic totals and may print a call stack;
 * the operator new forms get there through allocate(), which also keeps a total of its own.
 * Nothing here resets a total, so a caller reads it before and after and subtracts. install() has
 * to run before setTracing(true) can have an effect.
 */
#include "AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/physics/BulletAllocator.h"

// glibc's own entry points, under the names it exports for interposers like this one.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace velorun::bench {

namespace {
// The interposed functions can reach only file-scope state; relaxed atomics keep the
// count cheap and correct if a library thread allocates.
std::atomic<std::uint64_t> allocations{0};
std::atomic<std::uint64_t> allocatedBytes{0};
std::atomic<std::uint64_t> newAllocations{0};
std::atomic<bool> tracing{false};
// Set by install() and read by setTracing(), so the environment is not searched around each
// measured frame.
bool traceWanted = false;
// Per thread, so one thread printing its stack does not silence another.
thread_local bool inTrace = false;
constexpr int kTraceDepth = 24;

// Printing a stack can itself allocate, and that request comes back here through counted();
// inTrace ends the recursion at its first level. The nested requests still reach the totals,
// because counted() adds before it calls trace().
void trace() {
    if (!tracing.load(std::memory_order_relaxed) || inTrace) return;
    inTrace = true;
    void* frames[kTraceDepth];
    const int n = backtrace(frames, kTraceDepth);
    const char line[] = "-- allocation in a counted frame:\n";
    // The terminating zero of the literal is left out of the length.
    [[maybe_unused]] const auto written = write(STDERR_FILENO, line, sizeof(line) - 1);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    inTrace = false;
}

void counted(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    allocatedBytes.fetch_add(size, std::memory_order_relaxed);
    trace();
}

// Calls glibc directly, not the malloc defined below, which would count the same request a second
// time.
void* alignedRaw(std::size_t size, std::size_t alignment) {
    // operator new must return a non-null pointer even for size 0. The totals already hold the
    // size as requested, 0 bytes.
    if (size == 0) size = 1;
    if (alignment <= alignof(std::max_align_t)) return __libc_malloc(size);
    return __libc_memalign(alignment, size);
}

void* allocate(std::size_t size, std::size_t alignment) {
    // One operator new raises both totals, so newCount() is a part of count() and must not be
    // added to it.
    newAllocations.fetch_add(1, std::memory_order_relaxed);
    counted(size);
    return alignedRaw(size, alignment);
}

void* allocateOrThrow(std::size_t size, std::size_t alignment) {
    void* p = allocate(size, alignment);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

void AllocationCounter::install() {
    traceWanted = std::getenv("VELORUN_BENCH_ALLOC_TRACE") != nullptr;
    // The first backtrace loads the unwinder, which allocates; not inside a counted frame.
    void* frame[1];
    backtrace(frame, 1);
}

std::uint64_t AllocationCounter::count() {
    return allocations.load(std::memory_order_relaxed);
}

std::uint64_t AllocationCounter::bytes() {
    return allocatedBytes.load(std::memory_order_relaxed);
}

std::uint64_t AllocationCounter::newCount() {
    return newAllocations.load(std::memory_order_relaxed);
}

std::uint64_t AllocationCounter::bulletCount() {
    return BulletAllocator::heapAllocations();
}

void AllocationCounter::setTracing(bool on) {
    tracing.store(on && traceWanted, std::memory_order_relaxed);
}

}  // namespace velorun::bench

using velorun::bench::allocate;
using velorun::bench::allocateOrThrow;
using velorun::bench::counted;

extern "C" {
void* malloc(std::size_t size) {
    // Counting comes before the request, so one that glibc refuses is in the totals too.
    counted(size);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    counted(count * size);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    // Adds the whole new size, not the growth: going from 100 to 150 bytes adds 150.
    counted(size);
    return __libc_realloc(p, size);
}
void free(void* p) {
    __libc_free(p);
}
void* memalign(std::size_t alignment, std::size_t size) {
    counted(size);
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    counted(size);
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    counted(size);
    void* p = __libc_memalign(alignment, size);
    // Failure is told by the return value alone; *out keeps what it held.
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}
void* operator new(std::size_t size) {
    return allocateOrThrow(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size) {
    return allocateOrThrow(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t a) {
    return allocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return allocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocate(size, static_cast<std::size_t>(a));
}
// The delete forms can all use __libc_free, since operator new takes its blocks from __libc_malloc
// or __libc_memalign; size and alignment are not needed to free them.
void operator delete(void* p) noexcept {
    __libc_free(p);
}
void operator delete[](void* p) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    __libc_free(p);
}
