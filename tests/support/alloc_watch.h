// A watch on the memory SDL reserves, for tests that prove a refused file was
// refused before anything large was allocated. Off unless a test turns it on.
#pragma once

#include <cstddef>

// Routes SDL's allocations through a counter from now on (idempotent).
void WatchSdlAllocations();
// The largest single allocation SDL asked for since the last reset.
size_t GetLargestSdlAllocation();
void ResetLargestSdlAllocation();
