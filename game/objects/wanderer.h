// The Wanderers: set-up, spawn, clear, update, draw and release of their array.
#pragma once

#include <cstdint>

// vars and timers the Wanderer uses.
constexpr int kWandererDirection = 0;      // vars: 0 facing right, 2 facing left
constexpr int kWandererWalking = 1;        // vars: 1 walking, 0 standing
constexpr int kWandererDecisionTimer = 0;  // timers: updates left to the next decision

void SetUpWanderers();                     // once at start-up
void SpawnWanderer(int32_t x, int32_t y);  // by the level loader; ignored when the array is full
void ClearWanderers();                     // at every level start
void UpdateWanderers();                    // once per play frame
void DrawWanderers();                      // once per play frame
void ReleaseWanderers();                   // at shutdown
