// The particle node pool: blocks of nodes that are never returned while the game
// runs (the list's high-water mark is what it keeps), and a free list through the
// nodes given back.
#include "game/effects/particle_pool.h"

#include <cstddef>
#include <cstdlib>

#include "game/effects/particle.h"

namespace {

// 4 096 nodes a block: the debris at its most keeps 12 800 alive, four blocks.
constexpr size_t kNodesPerBlock = 4096;
constexpr size_t kNodeSize = sizeof(Particle);

// A given-back node holds the link to the one given back before it.
struct FreeNode {
    FreeNode* next;
};
static_assert(kNodeSize >= sizeof(FreeNode), "a node must hold the free-list link");

// Every block starts with the link to the block made before it, so all of them
// stay reachable from g_blocks; the nodes follow at an alignment fit for any member.
struct BlockHeader {
    alignas(alignof(std::max_align_t)) BlockHeader* previous;
};

// Plain pointers, so that nothing here is torn down before the last list is.
BlockHeader* g_blocks = nullptr;
FreeNode* g_freeNodes = nullptr;
// The unused rest of the newest block: nodes are cut from it in address order,
// so particles appended one after another lie one after another.
unsigned char* g_blockRest = nullptr;
size_t g_blockNodesLeft = 0;

}  // namespace

void* TakeParticleNode(size_t size) {
    if (size > kNodeSize) {
        return nullptr;
    }
    if (g_freeNodes != nullptr) {
        FreeNode* node = g_freeNodes;
        g_freeNodes = node->next;
        return node;
    }
    if (g_blockNodesLeft == 0) {
        void* memory = std::malloc(sizeof(BlockHeader) + kNodesPerBlock * kNodeSize);
        if (memory == nullptr) {
            return nullptr;
        }
        BlockHeader* block = static_cast<BlockHeader*>(memory);
        block->previous = g_blocks;
        g_blocks = block;
        g_blockRest = static_cast<unsigned char*>(memory) + sizeof(BlockHeader);
        g_blockNodesLeft = kNodesPerBlock;
    }
    void* node = g_blockRest;
    g_blockRest += kNodeSize;
    --g_blockNodesLeft;
    return node;
}

void GiveBackParticleNode(void* node) {
    if (node == nullptr) {
        return;
    }
    FreeNode* freed = static_cast<FreeNode*>(node);
    freed->next = g_freeNodes;
    g_freeNodes = freed;
}
