// The Flyer: flies straight along an axis at 8 pixels per update and turns at a
// right angle when a Solid tile blocks it; no gravity, no ledges.
#include "game/objects/flyer.h"

#include "game/objects/object_pool.h"
#include "game/objects/objects.h"
#include "game/objects/probes.h"
#include "game/services/random.h"

namespace {

constexpr int32_t kFlyerSpeed = 8;
constexpr int32_t kFlyerLeftSequence = 0;
constexpr int32_t kFlyerRightSequence = 1;

Pool Flyers() {
    return GetPool(kPoolFlyers);
}

// Right is looked at first, so a Flyer blocked on both sides turns left.
void ChooseHorizontal(GameObject& flyer) {
    if (ProbesMeetSolid(flyer, kRightProbes)) {
        flyer.vx = -kFlyerSpeed;
    } else if (ProbesMeetSolid(flyer, kLeftProbes)) {
        flyer.vx = kFlyerSpeed;
    } else {
        flyer.vx = crt::rand() % 2 == 1 ? kFlyerSpeed : -kFlyerSpeed;
    }
}

// The ceiling is looked at first, so a Flyer blocked above and below turns down.
void ChooseVertical(GameObject& flyer) {
    if (ProbesMeetSolid(flyer, kHeadProbes)) {
        flyer.vy = kFlyerSpeed;
    } else if (ProbesMeetSolid(flyer, kFeetProbes)) {
        flyer.vy = -kFlyerSpeed;
    } else {
        flyer.vy = crt::rand() % 2 == 1 ? kFlyerSpeed : -kFlyerSpeed;
    }
}

}  // namespace

void SetUpFlyers() {
    SetUpPool(Flyers());
}

void SpawnFlyer(int32_t x, int32_t y) {
    GameObject* flyer = SpawnInPool(Flyers(), x, y);
    if (flyer != nullptr) {
        flyer->vx = crt::rand() % 2 == 1 ? kFlyerSpeed : -kFlyerSpeed;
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
        if (flyer.vx == 0 && flyer.vy < 0) {
            if (ProbesMeetSolid(flyer, kHeadProbes)) {
                flyer.vy = 0;
                ChooseHorizontal(flyer);
            }
        } else if (flyer.vx == 0 && flyer.vy > 0) {
            if (ProbesMeetSolid(flyer, kFeetProbes)) {
                flyer.vy = 0;
                ChooseHorizontal(flyer);
            }
        } else if (flyer.vy == 0 && flyer.vx < 0) {
            if (ProbesMeetSolid(flyer, kLeftProbes)) {
                flyer.vx = 0;
                ChooseVertical(flyer);
            }
        } else if (flyer.vy == 0 && flyer.vx > 0) {
            if (ProbesMeetSolid(flyer, kRightProbes)) {
                flyer.vx = 0;
                ChooseVertical(flyer);
            }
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
