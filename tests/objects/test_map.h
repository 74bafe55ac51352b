// Tiny levels drawn as text for the object tests: one character per cell.
//   '.' empty   '#' solid (7)   'E' exit (10)   'H' hazard (26)   'S' sign (4)
//   spawn codes on empty cells: 'P' player, 'F' Flyer, 'W' Wanderer, 'C' Crawler
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/world/world.h"

struct TextLevel {
    int width = 0;
    int height = 0;
    std::vector<int> main;
    std::vector<int> spawns;
};

inline TextLevel ParseTextLevel(const std::vector<std::string>& rows) {
    TextLevel level;
    level.height = static_cast<int>(rows.size());
    level.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    level.main.assign(static_cast<size_t>(level.width * level.height), 0);
    level.spawns.assign(level.main.size(), 0);
    for (int row = 0; row < level.height; ++row) {
        for (int column = 0; column < level.width; ++column) {
            const char c = column < static_cast<int>(rows[row].size()) ? rows[row][column] : '.';
            int tile = 0;
            int spawn = 0;
            switch (c) {
                case '#':
                    tile = 7;
                    break;
                case 'E':
                    tile = 10;
                    break;
                case 'H':
                    tile = 26;
                    break;
                case 'S':
                    tile = 4;
                    break;
                case 'P':
                    spawn = 1;
                    break;
                case 'F':
                    spawn = 2;
                    break;
                case 'W':
                    spawn = 3;
                    break;
                case 'C':
                    spawn = 4;
                    break;
                default:
                    break;
            }
            level.main[static_cast<size_t>(column + row * level.width)] = tile;
            level.spawns[static_cast<size_t>(column + row * level.width)] = spawn;
        }
    }
    return level;
}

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
