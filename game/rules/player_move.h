// The player's move in one update, as a plain function of its state, its keys and the
// main layer: the walking keys, the jump, the tiles it meets, its motion and gravity.
// The game turns what happened into sounds, lives and level changes; levelc searches
// levels with the same steps.
#pragma once

#include <cstdint>

#include "game/rules/tile_grid.h"
#include "platform/input/key_state.h"

enum PlayerMotion : int32_t { Walking = 0, Rising = 1, Falling = 2, Standing = 3 };

constexpr int32_t kPlayerWidth = 32;
constexpr int32_t kPlayerHeight = 48;
constexpr int32_t kWalkSpeed = 4;
constexpr int32_t kJumpSpeed = -12;  // also the bounce off a stomped creature
constexpr int32_t kFallSpeedLimit = 12;

struct PlayerState {
    int32_t x = 0;
    int32_t y = 0;
    int32_t vx = 0;
    int32_t vy = 0;
    int32_t motion = Standing;  // a PlayerMotion
};

// The KeyStates of the three keys the player reads.
struct PlayerKeys {
    int32_t left = kStateUp;
    int32_t right = kStateUp;
    int32_t up = kStateUp;
};

// The keys held down in one update, as an input script or a search gives them.
struct HeldKeys {
    bool left = false;
    bool right = false;
    bool up = false;
};

// What one update did.
struct PlayerEvents {
    int32_t walk = 0;      // -1 a held Left set the walk, 1 a held Right did, else 0
    bool jumped = false;   // Up pressed while standing or walking
    bool hurt = false;     // a Hazard under a probe, before any Sign
    bool sign = false;     // a Sign under a probe, before any Hazard
    bool exit = false;     // a probe on the side of the motion met an Exit
    bool fellOut = false;  // below the bottom of the main layer
    // Where the player stands when it meets the creatures: after the tiles, before
    // the step.
    int32_t contactX = 0;
    int32_t contactY = 0;
};

// The KeyStates an update sees from the keys held in it and in the update before.
PlayerKeys KeyStatesOf(const HeldKeys& now, const HeldKeys& before);

// A player placed by the spawn code of cell (column, row), at rest.
PlayerState PlayerAtSpawn(int32_t column, int32_t row);

// The first half of the update: the walking keys (Left wins; a walk stops when its
// key's release is seen), the jump, the landing on, bumping against and stopping at
// Solid tiles, then the Exit, Sign and Hazard probes.
PlayerEvents MovePlayerAmongTiles(const TileGrid& main, PlayerState& player,
                                  const PlayerKeys& keys);
// The second half, after the creatures were met: the motion from the speeds, then
// gravity. The position does not move yet.
void SettlePlayerMotion(PlayerState& player);
// The whole update of a player that meets no creature: both halves, then the step by
// the speeds.
PlayerEvents MovePlayer(const TileGrid& main, PlayerState& player, const PlayerKeys& keys);
