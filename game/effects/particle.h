// Particles: 2 x 2 dots that move, fall and fade by being blended ever more weakly,
// kept in one doubly linked list that owns them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "platform/graphics/surface.h"

struct Particle {
    // Particles come from the node pool, not one heap block each: the list then
    // walks through memory in the order it appended.
    static void* operator new(size_t size);
    static void* operator new(size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* node) noexcept;
    static void operator delete(void* node, const std::nothrow_t&) noexcept;

    void Init(uint32_t colour, float x, float y, float vx, float vy, float ax, float ay,
              float gravity, float wind, int32_t steps, uint16_t fade);
    void Update();
    // target must be locked by the caller.
    void Draw(Surface* target, int32_t cameraX, int32_t cameraY);

    float x = 0, y = 0;
    float vx = 0, vy = 0;
    float ax = 0, ay = 0;
    uint32_t colour = 0;
    float gravity = 0;
    float wind = 0;
    int32_t steps = 0;
    uint16_t fade = 0;
    int32_t stepsLeft = 0;
    int32_t alive = 0;
    Particle* next = nullptr;
    Particle* prev = nullptr;
};

class ParticleList {
  public:
    virtual ~ParticleList();

    void Append(Particle* particle);
    // Updates every particle and frees the ones that died.
    void Update();
    // One lock of target for the whole list; nothing when the list is empty.
    void Draw(Surface* target, int32_t cameraX, int32_t cameraY);
    void Clear();

    Particle* head = nullptr;
    Particle* tail = nullptr;
    int32_t count = 0;

  private:
    void RecordDot(const Particle& particle);
    // Room for n dots; false when it could not be had.
    bool ReserveDots(size_t n);

    // The dots of the live particles in list order, in world pixels, as the last
    // Update and the Appends since left them: Draw blends these without visiting
    // every node again. A particle belongs to the list once appended, so nothing
    // else changes it in between.
    std::vector<BlendDot> dots_;
    // False once a dot could not be stored; Draw then reads the nodes themselves.
    bool dotsComplete_ = true;
};
