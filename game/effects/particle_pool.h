// Where particles live: nodes of one size handed out from large blocks, so that a
// list of thousands lies in a few runs of memory and walking it streams through
// them instead of jumping between scattered heap blocks.
#pragma once

#include <cstddef>

// One node of at least size bytes (size must not exceed the pool's node size);
// nullptr when no block could be had. Called by Particle's operator new.
void* TakeParticleNode(size_t size);
// Hands a node back for the next TakeParticleNode; nothing for nullptr. Called by
// Particle's operator delete.
void GiveBackParticleNode(void* node);
