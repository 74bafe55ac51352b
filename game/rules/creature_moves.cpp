// The creatures' turns at walls, ledges and ceilings, read through the probes.
#include "game/rules/creature_moves.h"

namespace {

// A wall on the side or no floor under the leading foot.
bool BlockedLeft(const TileGrid& main, const Body& body) {
    return ProbesMeetSolid(main, body, kLeftProbes) ||
           ProbeTile(main, body, kLeftFootProbe) == Empty;
}

bool BlockedRight(const TileGrid& main, const Body& body) {
    return ProbesMeetSolid(main, body, kRightProbes) ||
           ProbeTile(main, body, kRightFootProbe) == Empty;
}

// Right is looked at first, so a Flyer blocked on both sides turns left.
FlyerTurn TurnSideways(const TileGrid& main, const Body& body) {
    FlyerTurn turn;
    turn.turns = true;
    if (ProbesMeetSolid(main, body, kRightProbes)) {
        turn.vx = -kFlyerSpeed;
    } else if (ProbesMeetSolid(main, body, kLeftProbes)) {
        turn.vx = kFlyerSpeed;
    } else {
        turn.eitherWay = true;
        turn.vx = kFlyerSpeed;
    }
    return turn;
}

// The ceiling is looked at first, so a Flyer blocked above and below turns down.
FlyerTurn TurnUpOrDown(const TileGrid& main, const Body& body) {
    FlyerTurn turn;
    turn.turns = true;
    if (ProbesMeetSolid(main, body, kHeadProbes)) {
        turn.vy = kFlyerSpeed;
    } else if (ProbesMeetSolid(main, body, kFeetProbes)) {
        turn.vy = -kFlyerSpeed;
    } else {
        turn.eitherWay = true;
        turn.vy = kFlyerSpeed;
    }
    return turn;
}

}  // namespace

int32_t CrawlerSpeed(const TileGrid& main, const Body& body, int32_t vx) {
    if (vx < 0 && BlockedLeft(main, body)) {
        return -vx;
    }
    if (vx > 0 && BlockedRight(main, body)) {
        return -vx;
    }
    return vx;
}

int32_t WandererSpeed(int32_t direction, int32_t walking) {
    if (walking == 0) {
        return 0;
    }
    return direction == kWandererFacingLeft ? -kWandererSpeed : kWandererSpeed;
}

int32_t WandererTurn(const TileGrid& main, const Body& body, int32_t direction, int32_t walking) {
    if (walking != 0 && direction == kWandererFacingLeft && BlockedLeft(main, body)) {
        return kWandererFacingRight;
    }
    if (walking != 0 && direction == kWandererFacingRight && BlockedRight(main, body)) {
        return kWandererFacingLeft;
    }
    return direction;
}

FlyerTurn TurnFlyer(const TileGrid& main, const Body& body, int32_t vx, int32_t vy) {
    if (vx == 0 && vy < 0) {
        return ProbesMeetSolid(main, body, kHeadProbes) ? TurnSideways(main, body) : FlyerTurn{};
    }
    if (vx == 0 && vy > 0) {
        return ProbesMeetSolid(main, body, kFeetProbes) ? TurnSideways(main, body) : FlyerTurn{};
    }
    if (vy == 0 && vx < 0) {
        return ProbesMeetSolid(main, body, kLeftProbes) ? TurnUpOrDown(main, body) : FlyerTurn{};
    }
    if (vy == 0 && vx > 0) {
        return ProbesMeetSolid(main, body, kRightProbes) ? TurnUpOrDown(main, body) : FlyerTurn{};
    }
    return FlyerTurn{};
}
