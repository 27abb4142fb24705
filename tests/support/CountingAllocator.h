// The allocations of a test program that links CountingAllocator.cpp: its operator new and
// delete count the bytes in use and the most in use, and can be told to refuse large blocks,
// so that tests can bound what an operation takes and make it run out of memory.
#pragma once

#include <cstddef>

namespace testalloc {

// Blocks larger than limit are refused with std::bad_alloc from now on; 0: none.
void RefuseAbove(std::size_t limit);
// The nth allocation from now (1: the next one) is refused, once; 0: none. AllocationRefused
// tells whether it has been.
void RefuseAllocation(std::size_t nth);
bool AllocationRefused();

// Bytes in use through operator new now, and the most in use since the last ResetPeak.
std::size_t BytesInUse();
std::size_t PeakBytes();
void ResetPeak();

} // namespace testalloc
