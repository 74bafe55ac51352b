// The Flyers: set-up, spawn, clear, update, draw and release of their array.
#pragma once

#include <cstdint>

void SetUpFlyers();                     // once at start-up
void SpawnFlyer(int32_t x, int32_t y);  // by the level loader; ignored when the array is full
void ClearFlyers();                     // at every level start
void UpdateFlyers();                    // once per play frame
void DrawFlyers();                      // once per play frame
void ReleaseFlyers();                   // at shutdown
