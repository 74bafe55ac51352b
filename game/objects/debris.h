// Debris: the tumbling pieces of a burst, which shed red sparks.
#pragma once

#include <cstdint>

constexpr int kDebrisInUse = 0;  // vars: the in-use marker
constexpr int kDebrisLastX = 1;  // vars: x at the start of the update, for the rest test
constexpr int kDebrisLastY = 2;  // vars: y at the start of the update
constexpr int kDebrisLife = 0;   // timers: updates left; 150 at spawn

void SetUpDebris();  // once at start-up
struct GameObject;

// Puts one piece into play with its velocity and tumbling sequence; used by BurstDebris.
void SpawnDebrisPiece(int32_t x, int32_t y, int32_t vx, int32_t vy, int32_t sequence);
// Bursts the source's rectangle into ten pieces, with its sample.
void BurstDebris(const GameObject& source);
void ClearDebris();    // at every level start
void UpdateDebris();   // once per play frame
void DrawDebris();     // once per play frame
void ReleaseDebris();  // at shutdown
