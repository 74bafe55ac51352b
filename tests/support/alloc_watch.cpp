// SDL's allocator wrapped with a high-water mark of single requests.
#include "tests/support/alloc_watch.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>

namespace {

SDL_malloc_func g_malloc = nullptr;
SDL_calloc_func g_calloc = nullptr;
SDL_realloc_func g_realloc = nullptr;
SDL_free_func g_free = nullptr;
std::atomic<size_t> g_largest{0};

void Note(size_t bytes) {
    size_t seen = g_largest.load();
    while (bytes > seen && !g_largest.compare_exchange_weak(seen, bytes)) {
    }
}

void* WatchedMalloc(size_t size) {
    Note(size);
    return g_malloc(size);
}

void* WatchedCalloc(size_t count, size_t size) {
    Note(count * size);
    return g_calloc(count, size);
}

void* WatchedRealloc(void* memory, size_t size) {
    Note(size);
    return g_realloc(memory, size);
}

void WatchedFree(void* memory) {
    g_free(memory);
}

}  // namespace

void WatchSdlAllocations() {
    if (g_malloc != nullptr) {
        return;
    }
    // The wrappers hand everything to the allocator in place now, so memory SDL
    // took before the watch is still freed by the allocator that gave it.
    SDL_GetMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &g_free);
    SDL_SetMemoryFunctions(WatchedMalloc, WatchedCalloc, WatchedRealloc, WatchedFree);
}

size_t GetLargestSdlAllocation() {
    return g_largest.load();
}

void ResetLargestSdlAllocation() {
    g_largest.store(0);
}
