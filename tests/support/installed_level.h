// A tiny level drawn as text (see fixture_levels.h) put in place of the loaded one,
// for tests that call the game's object and world code directly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/world/world.h"
#include "tests/support/fixture_levels.h"

// Puts a level's main layer (and empty back and front layers) into g_Layers for the
// life of the object, without a tile sheet or a screen.
class InstalledLevel {
  public:
    explicit InstalledLevel(const std::vector<std::string>& rows) {
        const TextLevel level = ParseTextLevel(rows);
        for (int i = 0; i < kLayerCount; ++i) {
            layers_[i] = std::make_unique<MapLayer>(nullptr, nullptr);
            layers_[i]->columns = level.width;
            layers_[i]->rows = level.height;
            layers_[i]->cells.assign(level.main.size(), 0);
            g_Layers[i] = layers_[i].get();
        }
        layers_[kMainLayer]->cells = level.main;
        g_LevelWidth = level.width;
        g_LevelHeight = level.height;
    }
    ~InstalledLevel() {
        for (int i = 0; i < kLayerCount; ++i) {
            g_Layers[i] = nullptr;
        }
        g_LevelWidth = 0;
        g_LevelHeight = 0;
    }
    MapLayer& Main() { return *layers_[kMainLayer]; }
    void SetTile(int column, int row, int32_t tile) {
        Main().cells[static_cast<size_t>(column + row * Main().columns)] = tile;
    }

  private:
    std::unique_ptr<MapLayer> layers_[kLayerCount];
};
