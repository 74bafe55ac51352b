// The Wanderers: set-up, spawn, clear, update, draw and release of their array.
#pragma once

#include <cstdint>

void SetUpWanderers();                        // once at start-up
void SpawnWanderer(int32_t x, int32_t y);     // by the level loader; ignored when the array is full
void ClearWanderers();                        // at every level start
void UpdateWanderers();                       // once per play frame
void DrawWanderers();                         // once per play frame
void ReleaseWanderers();                      // at shutdown
