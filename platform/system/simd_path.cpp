// The processor's widest vector path, found once, and the forced narrower one.
#include "platform/system/simd_path.h"

namespace {

SimdPath FindBestPath() {
#if defined(BRUMBIX_WIDE_PATHS)
    __builtin_cpu_init();
    // Needs both sets; a processor with AVX-512F but no BW goes on to the AVX2 test.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) {
        return SimdPath::kAvx512;
    }
    if (__builtin_cpu_supports("avx2")) {
        return SimdPath::kAvx2;
    }
#endif
    return SimdPath::kSse2;
}

const SimdPath g_bestPath = FindBestPath();
// Must stay below g_bestPath, as initialisation follows the order of definition.
SimdPath g_activePath = g_bestPath;

}  // namespace

SimdPath ActiveSimdPath() {
    return g_activePath;
}

SimdPath BestSimdPath() {
    return g_bestPath;
}

void ForceSimdPath(SimdPath path) {
    // Compares enum values, so forcing kAvx512 (2) where the best is kAvx2 (1) gives kAvx2.
    g_activePath = path < g_bestPath ? path : g_bestPath;
}

void UnforceSimdPath() {
    g_activePath = g_bestPath;
}

const char* SimdPathName(SimdPath path) {
    // Indexed by enum value, so the order must match SimdPath.
    static const char* const kNames[kSimdPathCount] = {"SSE2", "AVX2", "AVX-512"};
    return kNames[static_cast<int>(path)];
}
