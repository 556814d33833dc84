/*
 * Each replaced operator new goes through one helper, which bumps a per-thread counter and takes
 * the block from malloc or aligned_alloc. Each operator delete hands its block to free, which
 * accepts memory from either, so new and delete must be changed together. The counter only goes
 * up; a caller measures a stretch of code by subtracting two readings taken on the same thread.
 */
#include "tests/support/AllocationCounter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

// The replaced operators live in the same file as the counter, so a binary
// that reads the counter links them too.

namespace {
// Constant-initialised, so allocations made by static constructors before main can already be
// counted.
thread_local uint64_t allocations = 0;

void* Allocate(std::size_t size, std::size_t alignment = 0) {
    ++allocations;
    // operator new must not return null for size 0, but malloc(0) may, and the throwing forms
    // would turn that into bad_alloc.
    if (size == 0) size = 1;
    // aligned_alloc is given a multiple of the alignment, so the size is rounded up: 100 bytes at
    // 64 become (100 + 63) / 64 * 64 = 128. The default alignment 0 takes the malloc path.
    void* p = alignment > alignof(std::max_align_t) ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                                                     : std::malloc(size);
    return p;
}
}  // namespace

namespace engine::test {
uint64_t AllocationCounter::ThisThreadTotal() { return allocations; }
}  // namespace engine::test

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) {
    if (void* p = Allocate(size, static_cast<std::size_t>(a))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t a) {
    if (void* p = Allocate(size, static_cast<std::size_t>(a))) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(a));
}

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
