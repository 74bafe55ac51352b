// Debris: the ten tumbling pieces a burst throws up and out; they bounce off Solid
// tiles with a clatter, shed falling red sparks and vanish at rest or with age.
#include "game/objects/debris.h"

#include <algorithm>
#include <new>

#include "game/effects/effects.h"
#include "game/objects/object_pool.h"
#include "game/objects/objects.h"
#include "game/objects/probes.h"
#include "game/services/random.h"
#include "game/services/services.h"

namespace {

constexpr int kBurstPieces = 10;
constexpr int32_t kDebrisStartLife = 150;
constexpr int32_t kDebrisSpeedLimit = 16;
constexpr int kSparksPerPiece = 4;

Pool DebrisPool() {
    return GetPool(kPoolDebris);
}

// A bounce halves the speed and reverses it (truncating, so 1 becomes 0), with a
// clink chosen at random.
void Bounce(int32_t& speed) {
    speed = -(speed / 2);
    PlaySound(g_SampleDebris[crt::rand() % kDebrisSampleCount]);
}

void ShedSparks(const GameObject& piece) {
    for (int i = 0; i < kSparksPerPiece; ++i) {
        const uint32_t colour = static_cast<uint32_t>(g_ColourPacker.Pack(255, 0, 0));
        const int32_t sx = piece.x + piece.width / 2 + 4 + crt::rand() % 7;
        const int32_t sy = piece.y + piece.height / 2 + 4 + crt::rand() % 7;
        Particle* spark = new (std::nothrow) Particle();
        if (spark == nullptr) {
            continue;  // no spark this time; the random numbers stay in step
        }
        spark->Init(colour, static_cast<float>(sx), static_cast<float>(sy), 0.0f, 1.0f, 0.0f, 0.0f,
                    0.2f, 0.0f, 1, 100);
        g_Particles.Append(spark);
    }
}

}  // namespace

void SetUpDebris() {
    SetUpPool(DebrisPool());
}

void SpawnDebrisPiece(int32_t x, int32_t y, int32_t vx, int32_t vy, int32_t sequence) {
    GameObject* piece = SpawnInPool(DebrisPool(), x, y);
    if (piece == nullptr) {
        return;  // a full pool drops the piece
    }
    piece->vx = vx;
    piece->vy = vy;
    piece->ChooseSequence(sequence);
    piece->vars[kDebrisLastX] = 0;
    piece->vars[kDebrisLastY] = 0;
    piece->timers[kDebrisLife] = kDebrisStartLife;
}

void BurstDebris(const GameObject& source) {
    for (int i = 0; i < kBurstPieces; ++i) {
        // The five random numbers of a piece, drawn in this order.
        const int32_t px = source.x + crt::rand() % (source.width + 1);
        const int32_t py = source.y + crt::rand() % (source.height + 1);
        const int32_t vx = crt::rand() % 257 - 128;
        const int32_t vy = crt::rand() % 127 - 128;
        const int32_t sequence = crt::rand() % 4;
        SpawnDebrisPiece(px, py, vx, vy, sequence);
    }
    PlaySound(g_SampleBurst);
}

void ClearDebris() {
    ClearPool(DebrisPool());
}

void UpdateDebris() {
    for (GameObject& piece : g_Debris) {
        if (piece.vars[kDebrisInUse] == 0) {
            continue;
        }
        if (piece.timers[kDebrisLife] == 0) {
            piece.vars[kDebrisInUse] = 0;
            continue;
        }
        piece.CountDown(kDebrisLife);
        piece.vy += 1;
        piece.vars[kDebrisLastX] = piece.x;
        piece.vars[kDebrisLastY] = piece.y;
        piece.vx = std::clamp(piece.vx, -kDebrisSpeedLimit, kDebrisSpeedLimit);
        piece.vy = std::clamp(piece.vy, -kDebrisSpeedLimit, kDebrisSpeedLimit);
        // Friction takes the sign from before the bounce, and works only at the top
        // of a flight, where vy is 0.
        if (piece.vx < 0) {
            if (ProbesMeetSolid(piece, kLeftProbes)) {
                Bounce(piece.vx);
            }
            if (piece.vy == 0) {
                piece.vx += 1;
            }
        } else if (piece.vx > 0) {
            if (ProbesMeetSolid(piece, kRightProbes)) {
                Bounce(piece.vx);
            }
            if (piece.vy == 0) {
                piece.vx -= 1;
            }
        }
        if (piece.vy < 0) {
            if (ProbesMeetSolid(piece, kHeadProbes)) {
                Bounce(piece.vy);
            }
        } else if (piece.vy > 0) {
            if (ProbesMeetSolid(piece, kFeetProbes)) {
                Bounce(piece.vy);
            }
        }
        ShedSparks(piece);
        piece.Animate();
        piece.Move();
        if (piece.x == piece.vars[kDebrisLastX] && piece.y == piece.vars[kDebrisLastY]) {
            piece.vars[kDebrisInUse] = 0;
        }
    }
}

void DrawDebris() {
    DrawPool(DebrisPool());
}

void ReleaseDebris() {
    ReleasePool(DebrisPool());
}
