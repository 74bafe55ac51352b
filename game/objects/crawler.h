// The Crawlers: set-up, spawn, clear, update, draw and release of their array.
#pragma once

#include <cstdint>

void SetUpCrawlers();                     // once at start-up
void SpawnCrawler(int32_t x, int32_t y);  // by the level loader; ignored when the array is full
void ClearCrawlers();                     // at every level start
void UpdateCrawlers();                    // once per play frame
void DrawCrawlers();                      // once per play frame
void ReleaseCrawlers();                   // at shutdown
