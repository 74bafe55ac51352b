// The player: set-up, spawn, reset, update, hurt, draw and release.
#pragma once

#include <cstdint>

#include "game/rules/player_move.h"  // PlayerMotion, the player's state

// vars and timers the player uses.
constexpr int kPlayerFacing = 0;      // vars: 0 facing right, 4 facing left
constexpr int kPlayerDead = 1;        // vars
constexpr int kPlayerLives = 2;       // vars
constexpr int kPlayerProtection = 0;  // timers
constexpr int kPlayerDeathTimer = 1;  // timers

void SetUpPlayer();                      // once at start-up
void SpawnPlayer(int32_t x, int32_t y);  // by the level loader for spawn code 1
void ResetPlayer();                      // at every level start, before the level loads
// Once per play frame, first of the object updates; writes 5 into result when the
// level ends (exit reached or death sequence over).
void UpdatePlayer(int32_t& result);
void HurtPlayer();
// When play resumes after a pause: a walk whose key was let go while paused ends,
// as the release would have ended it had a play frame seen it.
void EndWalkAfterPause();
void DrawPlayer();
void ReleasePlayer();  // at shutdown
