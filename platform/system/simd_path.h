// The one choice of vector instructions for the pixel loops (keyed copies, the
// particles' blends, the background's rows, the texture upload): the widest set the
// processor has, checked once at run time. The build itself assumes only SSE2 on
// x86-64 (no -march), so a processor without the newer sets runs the baseline, and a
// build for another processor (the browser's) has the baseline alone.
#pragma once

// Widest last; the loops of a path exist only where BRUMBIX_WIDE_PATHS is defined.
enum class SimdPath { kSse2 = 0, kAvx2 = 1, kAvx512 = 2 };
constexpr int kSimdPathCount = 3;

#if defined(__x86_64__) && defined(__GNUC__)
// The AVX2 and AVX-512 (F and BW) loops are compiled, each for its own target.
#define BRUMBIX_WIDE_PATHS 1
#endif

// The path the pixel loops take now: the widest the processor has, or a narrower
// one while forced. Called by every copy, so it only reads a variable.
SimdPath ActiveSimdPath();
// The widest path this processor has (kSse2 where no wider one is compiled).
SimdPath BestSimdPath();
// Makes the loops take path, or the widest the processor has where that is
// narrower; tests and benchmarks force every path in turn.
void ForceSimdPath(SimdPath path);
// Back to the widest path.
void UnforceSimdPath();
const char* SimdPathName(SimdPath path);
