// Particles and the one list that owns them: 2 x 2 dots that drift and fade by being
// blended ever more weakly into the picture.
#include "game/effects/particle.h"

#include "game/effects/effects.h"
#include "game/effects/particle_pool.h"
#include "platform/graphics/surface.h"

ParticleList g_Particles;

namespace {

// Positions far beyond any picture are not drawn; this also keeps the float to
// integer conversion defined.
constexpr float kFarAway = 1.0e9f;

// Dots handed to the surface at once: enough that its early fetches run ahead.
constexpr size_t kDotsPerBatch = 256;

}  // namespace

void* Particle::operator new(size_t size) {
    void* node = TakeParticleNode(size);
    if (node == nullptr) {
        throw std::bad_alloc();
    }
    return node;
}

void* Particle::operator new(size_t size, const std::nothrow_t&) noexcept {
    return TakeParticleNode(size);
}

void Particle::operator delete(void* node) noexcept {
    GiveBackParticleNode(node);
}

void Particle::operator delete(void* node, const std::nothrow_t&) noexcept {
    GiveBackParticleNode(node);
}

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

namespace {

// Where a live particle's dot lands, or false when it is dead or too far away to
// be drawn.
inline bool DotOf(const Particle& particle, int32_t cameraX, int32_t cameraY, BlendDot* dot) {
    if (particle.alive != 1) {
        return false;
    }
    if (!(particle.x > -kFarAway && particle.x < kFarAway && particle.y > -kFarAway &&
          particle.y < kFarAway)) {
        return false;
    }
    dot->x = static_cast<int32_t>(particle.x) - cameraX;
    dot->y = static_cast<int32_t>(particle.y) - cameraY;
    dot->colour = particle.colour;
    dot->weight = particle.fade;
    return true;
}

}  // namespace

void Particle::Draw(Surface* target, int32_t cameraX, int32_t cameraY) {
    BlendDot dot;
    if (DotOf(*this, cameraX, cameraY, &dot)) {
        // The four pixels of the 2 x 2 dot, each clipped on its own.
        target->BlendSquare(dot.x, dot.y, dot.colour, dot.weight);
    }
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
    RecordDot(*particle);
}

void ParticleList::RecordDot(const Particle& particle) {
    BlendDot dot;
    if (!dotsComplete_ || !DotOf(particle, 0, 0, &dot)) {
        return;
    }
    try {
        dots_.push_back(dot);
    } catch (const std::bad_alloc&) {
        dotsComplete_ = false;
        dots_.clear();
    }
}

void ParticleList::Update() {
    // The dots are recorded afresh, into room for every particle made once before
    // the walk (the vector keeps it from update to update).
    dotsComplete_ = ReserveDots(static_cast<size_t>(count));
    BlendDot* dot = dots_.data();
    BlendDot* const end = dot + dots_.size();
    Particle* particle = head;
    while (particle != nullptr) {
        Particle* next = particle->next;
        particle->Update();
        if (dotsComplete_) {
            // More nodes than the count says (links set by hand): Draw reads the nodes.
            if (dot == end) {
                dotsComplete_ = false;
            } else if (DotOf(*particle, 0, 0, dot)) {
                ++dot;
            }
        }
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
    dots_.resize(dotsComplete_ ? static_cast<size_t>(dot - dots_.data()) : 0);
}

bool ParticleList::ReserveDots(size_t n) {
    try {
        dots_.resize(n);
    } catch (const std::bad_alloc&) {
        dots_.clear();
        return false;
    }
    return true;
}

void ParticleList::Draw(Surface* target, int32_t cameraX, int32_t cameraY) {
    if (count == 0) {
        return;
    }
    // One lock for the whole list, however many particles it holds. The dots are
    // blended in list order, so newer particles still blend over older ones.
    target->Lock();
    if (dotsComplete_) {
        target->BlendSquares(dots_.data(), dots_.size(), cameraX, cameraY);
        target->Unlock();
        return;
    }
    BlendDot batch[kDotsPerBatch];
    size_t filled = 0;
    for (const Particle* particle = head; particle != nullptr; particle = particle->next) {
        if (DotOf(*particle, cameraX, cameraY, &batch[filled]) && ++filled == kDotsPerBatch) {
            target->BlendSquares(batch, filled);
            filled = 0;
        }
    }
    target->BlendSquares(batch, filled);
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
    dots_.clear();
    dotsComplete_ = true;
}
