// The Wanderer: walks or stands by random decisions every 15 to 30 updates, and
// turns back at walls and ledges while walking (the rules' WandererSpeed and
// WandererTurn); no gravity.
#include "game/objects/wanderer.h"

#include "game/objects/object_pool.h"
#include "game/objects/objects.h"
#include "game/objects/probes.h"
#include "game/rules/creature_moves.h"
#include "game/services/random.h"

namespace {

Pool Wanderers() {
    return GetPool(kPoolWanderers);
}

}  // namespace

void SetUpWanderers() {
    SetUpPool(Wanderers());
}

void SpawnWanderer(int32_t x, int32_t y) {
    GameObject* wanderer = SpawnInPool(Wanderers(), x, y);
    if (wanderer != nullptr) {
        // The decision timer keeps what the element held, so a fresh element decides
        // in its first update.
        wanderer->vars[kWandererDirection] = kWandererFacingRight;
        wanderer->vars[kWandererWalking] = 1;
    }
}

void ClearWanderers() {
    ClearPool(Wanderers());
}

void UpdateWanderers() {
    for (GameObject& wanderer : g_Wanderers) {
        if (wanderer.state == 0) {
            continue;
        }
        int32_t& direction = wanderer.vars[kWandererDirection];
        int32_t& walking = wanderer.vars[kWandererWalking];
        if (wanderer.CountDown(kWandererDecisionTimer) == 0) {
            wanderer.timers[kWandererDecisionTimer] =
                crt::rand() % kWandererDecisionSpread + kWandererShortestDecision;
            direction = crt::rand() % 2 == 1 ? kWandererFacingRight : kWandererFacingLeft;
            walking = crt::rand() % 2;
        }
        wanderer.vx = WandererSpeed(direction, walking);
        // A turn changes only the facing; the body takes this update's step the old
        // way and comes back in the next one.
        direction = WandererTurn(MainLayerGrid(), BodyOf(wanderer), direction, walking);
        const int32_t wanted = direction + walking;
        if (wanted != wanderer.sequence) {
            wanderer.ChooseSequence(wanted);
        }
        wanderer.Move();
        wanderer.Animate();
    }
}

void DrawWanderers() {
    DrawPool(Wanderers());
}

void ReleaseWanderers() {
    ReleasePool(Wanderers());
}
