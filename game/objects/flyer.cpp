// The Flyer: flies straight along an axis at 8 pixels per update and turns at a
// right angle when a Solid tile blocks it (the rules' TurnFlyer), tossing a coin
// where both ways are open; no gravity, no ledges.
#include "game/objects/flyer.h"

#include "game/objects/object_pool.h"
#include "game/objects/objects.h"
#include "game/objects/probes.h"
#include "game/rules/creature_moves.h"
#include "game/services/random.h"

namespace {

constexpr int32_t kFlyerLeftSequence = 0;
constexpr int32_t kFlyerRightSequence = 1;

Pool Flyers() {
    return GetPool(kPoolFlyers);
}

// Heads the turn's way, tails the opposite.
int32_t CoinSign() {
    return crt::rand() % 2 == 1 ? 1 : -1;
}

}  // namespace

void SetUpFlyers() {
    SetUpPool(Flyers());
}

void SpawnFlyer(int32_t x, int32_t y) {
    GameObject* flyer = SpawnInPool(Flyers(), x, y);
    if (flyer != nullptr) {
        flyer->vx = CoinSign() * kFlyerSpeed;
        flyer->vy = 0;
    }
}

void ClearFlyers() {
    ClearPool(Flyers());
}

void UpdateFlyers() {
    for (GameObject& flyer : g_Flyers) {
        if (flyer.state == 0) {
            continue;
        }
        const FlyerTurn turn = TurnFlyer(MainLayerGrid(), BodyOf(flyer), flyer.vx, flyer.vy);
        if (turn.turns) {
            const int32_t sign = turn.eitherWay ? CoinSign() : 1;
            flyer.vx = sign * turn.vx;
            flyer.vy = sign * turn.vy;
        }
        const int32_t wanted = flyer.vx >= 0 ? kFlyerRightSequence : kFlyerLeftSequence;
        if (wanted != flyer.sequence) {
            flyer.ChooseSequence(wanted);
        }
        flyer.Move();
        flyer.Animate();
    }
}

void DrawFlyers() {
    DrawPool(Flyers());
}

void ReleaseFlyers() {
    ReleasePool(Flyers());
}
