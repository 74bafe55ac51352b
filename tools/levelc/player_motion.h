// The player's movement in one update, step for step as the game's player update runs it,
// reduced to what decides where the player goes: keys, tile probes, gravity and the move.
#pragma once

#include "tools/levelc/level.h"

enum TileAttribute { kEmpty = 0, kSolid = 1, kExit = 2, kHazard = 3, kSign = 4 };
enum PlayerMotion { kWalking = 0, kRising = 1, kFalling = 2, kStanding = 3 };

constexpr int kPlayerWidth = 32;
constexpr int kPlayerHeight = 48;

// The attribute of a main-layer tile value; values outside the table read as Empty.
TileAttribute AttributeOf(int32_t tile);

// The attribute under probe point 0 ... 7 of the rectangle (x, y, width, height): two points
// one pixel outside each side, clockwise from the top-left (0, 1 above, 2, 3 right,
// 4, 5 below, 6, 7 left). Pixel-to-cell division truncates toward zero, as the game's does.
TileAttribute ProbeTile(const TileLayer& main, int x, int y, int width, int height, int point);

struct PlayerState {
    int x = 0;
    int y = 0;
    int vx = 0;
    int vy = 0;
    int motion = kStanding;
    bool leftDown = false;  // the keys as the previous update saw them
    bool rightDown = false;
    bool upDown = false;
};

struct PlayerKeys {
    bool left = false;
    bool right = false;
    bool up = false;
};

struct StepResult {
    bool exitReached = false;
    bool hurt = false;  // a Hazard met by the sweep of the eight probes
    bool sign = false;
    bool fellOut = false;
    int contactX = 0;  // where the player stands when it is tested against creatures
    int contactY = 0;
};

// The state a level starts with for a spawn cell (column, row).
PlayerState SpawnState(int column, int row);

// One update of the player with the keys held in it (down or up). Changes state.
StepResult StepPlayer(const TileLayer& main, PlayerState& state, PlayerKeys keys);
