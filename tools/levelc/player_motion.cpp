// The player's update as the game runs it. The camera, the animation, the protection
// flicker and the lives do not change where the player goes, so they are left out here.
#include "tools/levelc/player_motion.h"

#include <algorithm>

namespace {

constexpr TileAttribute kAttributes[kMaxMainTile + 1] = {
    kEmpty,  kEmpty, kEmpty, kEmpty,  kSign,  kEmpty, kEmpty, kSolid, kSolid,
    kSolid,  kExit,  kEmpty, kEmpty,  kSolid, kSolid, kSolid, kEmpty, kEmpty,
    kEmpty,  kSolid, kSolid, kSolid,  kEmpty, kEmpty, kEmpty, kEmpty, kHazard,
    kHazard, kEmpty, kEmpty, kHazard, kEmpty, kEmpty, kSolid, kSolid, kEmpty};

constexpr int kWalkSpeed = 4;
constexpr int kJumpSpeed = -12;
constexpr int kMaxFallSpeed = 12;

// KeyState: 0 up, 1 released, 2 pressed, 3 held.
int KeyState(bool now, bool before) {
    return now ? (before ? 3 : 2) : (before ? 1 : 0);
}

TileAttribute Probe(const TileLayer& main, int x, int y, int point) {
    return ProbeTile(main, x, y, kPlayerWidth, kPlayerHeight, point);
}

}  // namespace

TileAttribute ProbeTile(const TileLayer& main, int x, int y, int w, int h, int point) {
    const int px[8] = {x, x + w - 1, x + w, x + w, x + w - 1, x, x - 1, x - 1};
    const int py[8] = {y - 1, y - 1, y, y + h - 1, y + h, y + h, y + h - 1, y};
    return AttributeOf(main.GetTile(px[point] / kCellSize, py[point] / kCellSize));
}

TileAttribute AttributeOf(int32_t tile) {
    return tile >= 0 && tile <= kMaxMainTile ? kAttributes[tile] : kEmpty;
}

PlayerState SpawnState(int column, int row) {
    PlayerState s;
    s.x = kCellSize * column;
    s.y = kCellSize * row + 16;
    return s;
}

StepResult StepPlayer(const TileLayer& main, PlayerState& s, PlayerKeys keys) {
    StepResult r;
    const int left = KeyState(keys.left, s.leftDown);
    const int right = KeyState(keys.right, s.rightDown);
    const int up = KeyState(keys.up, s.upDown);
    s.leftDown = keys.left;
    s.rightDown = keys.right;
    s.upDown = keys.up;

    // Walking keys: Left wins; a walk stops when the release of its key is seen.
    if (left != 0) {
        s.vx = left >= 2 ? -kWalkSpeed : 0;
    } else if (right != 0) {
        s.vx = right >= 2 ? kWalkSpeed : 0;
    }
    if (up == 2 && (s.motion == kStanding || s.motion == kWalking)) {
        s.vy = kJumpSpeed;
    }

    // Vertical tiles: snap onto a floor or under a ceiling.
    if (s.vy > 0) {
        const TileAttribute a = Probe(main, s.x, s.y, 5);
        const TileAttribute b = Probe(main, s.x, s.y, 4);
        if (a == kSolid || b == kSolid) {
            s.vy = 0;
            s.y = (s.y / kCellSize) * kCellSize + 15;
        }
        r.exitReached = r.exitReached || a == kExit || b == kExit;
    } else if (s.vy < 0) {
        const TileAttribute a = Probe(main, s.x, s.y, 0);
        const TileAttribute b = Probe(main, s.x, s.y, 1);
        if (a == kSolid || b == kSolid) {
            s.vy = 0;
            s.y = (s.y / kCellSize + 1) * kCellSize;
        }
        r.exitReached = r.exitReached || a == kExit || b == kExit;
    }
    // Horizontal tiles, with the new y.
    if (s.vx != 0) {
        const TileAttribute a = Probe(main, s.x, s.y, s.vx > 0 ? 2 : 7);
        const TileAttribute b = Probe(main, s.x, s.y, s.vx > 0 ? 3 : 6);
        if (a == kSolid || b == kSolid) {
            s.vx = 0;
        }
        r.exitReached = r.exitReached || a == kExit || b == kExit;
    }
    // Signs and hazards: the first probe that meets either decides.
    for (int i = 0; i < 8; ++i) {
        const TileAttribute a = Probe(main, s.x, s.y, i);
        if (a == kSign) {
            r.sign = true;
            break;
        }
        if (a == kHazard) {
            r.hurt = true;
            break;
        }
    }
    r.contactX = s.x;
    r.contactY = s.y;
    if (s.y > main.rows * kCellSize) {
        r.fellOut = true;
    }

    if (s.vx == 0 && s.motion == kWalking) {
        s.motion = kStanding;
    } else if (s.vx != 0 && s.motion == kStanding) {
        s.motion = kWalking;
    }
    if (s.vy < 0) {
        s.motion = kRising;
    } else if (s.vy > 0) {
        s.motion = kFalling;
    } else if (s.motion == kFalling) {
        s.motion = kStanding;
    }
    s.vy = std::min(s.vy + 1, kMaxFallSpeed);
    s.x += s.vx;
    s.y += s.vy;
    return r;
}
