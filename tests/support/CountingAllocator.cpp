/*
 * Replaces the global operator new and delete so that every block comes from malloc and is
 * counted: the bytes in use and their peak are kept in atomics shared by all threads, measured
 * with the allocator's own block size rather than the size asked for. TryAllocate first applies
 * the two refusals, a size limit and a one-time countdown to the nth allocation, and the throwing
 * forms turn its null into std::bad_alloc while the nothrow forms return it. Every delete form,
 * sized or not, goes to Release, which subtracts the same measured size.
 */
#include "CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <malloc.h>

namespace {

std::atomic<std::size_t> g_refuseAbove{0};
std::atomic<std::size_t> g_allocationsToRefusal{0};
std::atomic<bool> g_refused{false};
// Sums usable block sizes, which can exceed the sizes requested.
std::atomic<std::size_t> g_inUse{0};
std::atomic<std::size_t> g_peak{0};

// The block's size as the allocator keeps it; the same at allocation and release.
std::size_t BlockSize(void* block) {
#ifdef _WIN32
    return _msize(block);
#else
    return malloc_usable_size(block);
#endif
}

void RaisePeak(std::size_t inUse) {
    std::size_t peak = g_peak.load();
    // A failed compare_exchange_weak reloads peak, so the loop ends once peak is at least inUse,
    // whichever thread raised it.
    while (inUse > peak && !g_peak.compare_exchange_weak(peak, inUse)) {
    }
}

// True for the allocation that RefuseAllocation named.
bool IsRefusedAllocation() {
    std::size_t left = g_allocationsToRefusal.load();
    // Counts down only from a nonzero value; the call that takes it from 1 to 0 is refused, so
    // RefuseAllocation(3) refuses the third call and none after it.
    while (left != 0 && !g_allocationsToRefusal.compare_exchange_weak(left, left - 1)) {
    }
    if (left == 1) {
        g_refused = true;
        return true;
    }
    return false;
}

void* TryAllocate(std::size_t size) noexcept {
    const std::size_t limit = g_refuseAbove.load();
    // An allocation refused for its size returns before the countdown, so it does not count toward
    // the nth.
    if ((limit != 0 && size > limit) || IsRefusedAllocation()) {
        return nullptr;
    }
    // malloc(0) may return null, which would read as a refusal; asking for 1 byte gives operator
    // new(0) a real block.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block != nullptr) {
        const std::size_t bytes = BlockSize(block);
        RaisePeak(g_inUse.fetch_add(bytes) + bytes);
    }
    return block;
}

void* Allocate(std::size_t size) {
    if (void* block = TryAllocate(size)) {
        return block;
    }
    throw std::bad_alloc();
}

void Release(void* block) noexcept {
    if (block != nullptr) {
        g_inUse.fetch_sub(BlockSize(block));
        std::free(block);
    }
}

} // namespace

namespace testalloc {

void RefuseAbove(std::size_t limit) {
    g_refuseAbove = limit;
}

void RefuseAllocation(std::size_t nth) {
    // Cleared before arming, so AllocationRefused reports only this countdown.
    g_refused = false;
    g_allocationsToRefusal = nth;
}

bool AllocationRefused() {
    return g_refused.load();
}

std::size_t BytesInUse() {
    return g_inUse.load();
}

std::size_t PeakBytes() {
    return g_peak.load();
}

void ResetPeak() {
    // Starts the peak from the bytes now in use, not from 0.
    g_peak = g_inUse.load();
}

} // namespace testalloc

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return TryAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return TryAllocate(size);
}
void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Release(block);
}
