// Particles and the one list that owns them: 2 x 2 dots that drift and fade by being
// blended ever more weakly into the picture.
#include "game/effects/particle.h"


#include "game/effects/effects.h"
#include "platform/surface.h"

ParticleList g_Particles;

namespace {

// Positions far beyond any picture are not drawn; this also keeps the float to
// integer conversion defined.
constexpr float kFarAway = 1.0e9f;

}  // namespace

void Particle::Init(uint32_t colour_, float x_, float y_, float vx_, float vy_, float ax_,
                    float ay_, float gravity_, float wind_, int32_t steps_, uint16_t fade_) {
    colour = colour_;
    x = x_;
    y = y_;
    vx = vx_;
    vy = vy_;
    ax = ax_;
    ay = ay_;
    gravity = gravity_;
    wind = wind_;
    steps = steps_;
    fade = fade_;
    stepsLeft = steps_;
    alive = 1;
}

void Particle::Update() {
    if (alive != 1) {
        return;
    }
    x += vx;
    y += vy;
    vy += gravity + ay;
    vx += wind + ax;
    // A step count below 1 fades every update; a fade already at 0 does not wrap.
    if (--stepsLeft <= 0) {
        if (fade > 0) {
            --fade;
        }
        stepsLeft = steps;
    }
    if (fade == 0) {
        alive = 0;
    }
}

void Particle::Draw(Surface* target, int32_t cameraX, int32_t cameraY) {
    if (alive != 1) {
        return;
    }
    if (!(x > -kFarAway && x < kFarAway && y > -kFarAway && y < kFarAway)) {
        return;
    }
    const int32_t px = static_cast<int32_t>(x) - cameraX;
    const int32_t py = static_cast<int32_t>(y) - cameraY;
    // The four pixels of the 2 x 2 dot, each clipped on its own.
    target->BlendSquare(px, py, colour, fade);
}

ParticleList::~ParticleList() {
    Clear();
}

void ParticleList::Append(Particle* particle) {
    if (particle == nullptr) {
        return;
    }
    particle->next = nullptr;
    if (tail == nullptr) {
        particle->prev = nullptr;
        head = particle;
    } else {
        particle->prev = tail;
        tail->next = particle;
    }
    tail = particle;
    ++count;
}

void ParticleList::Update() {
    Particle* particle = head;
    while (particle != nullptr) {
        Particle* next = particle->next;
        particle->Update();
        if (particle->alive != 1) {
            // Unlinked and freed in the update that kills it: its last drawing was
            // in the frame before.
            if (particle->prev != nullptr) {
                particle->prev->next = next;
            } else {
                head = next;
            }
            if (next != nullptr) {
                next->prev = particle->prev;
            } else {
                tail = particle->prev;
            }
            delete particle;
            --count;
        }
        particle = next;
    }
}

void ParticleList::Draw(Surface* target, int32_t cameraX, int32_t cameraY) {
    if (count == 0) {
        return;
    }
    // One lock for the whole list, however many particles it holds.
    target->Lock();
    for (Particle* particle = head; particle != nullptr; particle = particle->next) {
        particle->Draw(target, cameraX, cameraY);
    }
    target->Unlock();
}

void ParticleList::Clear() {
    Particle* particle = head;
    while (particle != nullptr) {
        Particle* next = particle->next;
        delete particle;
        particle = next;
    }
    head = nullptr;
    tail = nullptr;
    count = 0;
}
