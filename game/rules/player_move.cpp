// The player's update, step by step as the game runs it; the camera, the animation, the
// protection flicker and the lives are the game's, since they do not change where the
// player goes.
#include "game/rules/player_move.h"

#include <algorithm>

#include "game/rules/probes.h"
#include "game/rules/spawn_codes.h"

namespace {

// A landing puts the feet one pixel above the floor; the next move of 1 rests them on it.
constexpr int32_t kLandingOffset = 15;

Body BodyOf(const PlayerState& player) {
    return {player.x, player.y, kPlayerWidth, kPlayerHeight};
}

bool IsDown(int32_t keyState) {
    return keyState == kStatePressed || keyState == kStateHeld;
}

// Left wins while both are held; a walk stops only when its key's release is seen.
// Returns the walk's direction when a held key set it.
int32_t ReadWalkingKeys(PlayerState& player, const PlayerKeys& keys) {
    if (keys.left != kStateUp) {
        player.vx = IsDown(keys.left) ? -kWalkSpeed : 0;
        return IsDown(keys.left) ? -1 : 0;
    }
    if (keys.right != kStateUp) {
        player.vx = IsDown(keys.right) ? kWalkSpeed : 0;
        return IsDown(keys.right) ? 1 : 0;
    }
    return 0;
}

// Lands on or bumps against Solid tiles above and below, sideways stops at walls; both
// probes are read before the snap moves the player. True when an Exit is met.
bool CheckTiles(const TileGrid& main, PlayerState& player, ProbePair side, int32_t& speed,
                int32_t snappedY) {
    const TileAttribute first = ProbeTile(main, BodyOf(player), side.first);
    const TileAttribute second = ProbeTile(main, BodyOf(player), side.second);
    if (first == Solid || second == Solid) {
        speed = 0;
        player.y = snappedY;
    }
    return first == Exit || second == Exit;
}

bool CheckVerticalTiles(const TileGrid& main, PlayerState& player) {
    if (player.vy > 0) {
        return CheckTiles(main, player, kFeetProbes, player.vy,
                          (player.y / kCellSize) * kCellSize + kLandingOffset);
    }
    if (player.vy < 0) {
        return CheckTiles(main, player, kHeadProbes, player.vy,
                          (player.y / kCellSize + 1) * kCellSize);
    }
    return false;
}

bool CheckHorizontalTiles(const TileGrid& main, PlayerState& player) {
    if (player.vx > 0) {
        return CheckTiles(main, player, kRightProbes, player.vx, player.y);
    }
    if (player.vx < 0) {
        return CheckTiles(main, player, kLeftProbes, player.vx, player.y);
    }
    return false;
}

// The first probe that meets a Sign or a Hazard decides.
void CheckSignsAndHazards(const TileGrid& main, const PlayerState& player, PlayerEvents& events) {
    for (int i = 0; i < kProbeCount; ++i) {
        const TileAttribute attribute = ProbeTile(main, BodyOf(player), i);
        if (attribute == Sign) {
            events.sign = true;
            return;
        }
        if (attribute == Hazard) {
            events.hurt = true;
            return;
        }
    }
}

}  // namespace

PlayerKeys KeyStatesOf(const HeldKeys& now, const HeldKeys& before) {
    auto step = [](bool down, bool wasDown) {
        return static_cast<int32_t>(NextKeyState(wasDown ? kStateHeld : kStateUp, down));
    };
    PlayerKeys keys;
    keys.left = step(now.left, before.left);
    keys.right = step(now.right, before.right);
    keys.up = step(now.up, before.up);
    return keys;
}

PlayerState PlayerAtSpawn(int32_t column, int32_t row) {
    PlayerState player;
    player.x = column * kCellSize;
    player.y = row * kCellSize + kPlayerSpawnDrop;
    return player;
}

PlayerEvents MovePlayerAmongTiles(const TileGrid& main, PlayerState& player,
                                  const PlayerKeys& keys) {
    PlayerEvents events;
    events.walk = ReadWalkingKeys(player, keys);
    if (keys.up == kStatePressed && (player.motion == Standing || player.motion == Walking)) {
        player.vy = kJumpSpeed;
        events.jumped = true;
    }
    events.exit = CheckVerticalTiles(main, player);
    events.exit = CheckHorizontalTiles(main, player) || events.exit;
    CheckSignsAndHazards(main, player, events);
    events.contactX = player.x;
    events.contactY = player.y;
    events.fellOut = player.y > main.rows * kCellSize;
    return events;
}

void SettlePlayerMotion(PlayerState& player) {
    if (player.vx == 0 && player.motion == Walking) {
        player.motion = Standing;
    } else if (player.vx != 0 && player.motion == Standing) {
        player.motion = Walking;
    }
    // vy 0 while Rising stays Rising: the top of a jump or a bump against a ceiling.
    if (player.vy < 0) {
        player.motion = Rising;
    } else if (player.vy > 0) {
        player.motion = Falling;
    } else if (player.motion == Falling) {
        player.motion = Standing;
    }
    player.vy = std::min(player.vy + 1, kFallSpeedLimit);
}

PlayerEvents MovePlayer(const TileGrid& main, PlayerState& player, const PlayerKeys& keys) {
    const PlayerEvents events = MovePlayerAmongTiles(main, player, keys);
    SettlePlayerMotion(player);
    player.x += player.vx;
    player.y += player.vy;
    return events;
}
