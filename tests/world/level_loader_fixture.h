// The level loader's fixtures: levels made cell by cell, and a clean world for each
// test, for level_loader_test.cpp and level_loader_posix_test.cpp.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/objects.h"
#include "game/rules/level_file.h"
#include "game/world/world.h"
#include "tests/world/world_fixtures.h"

// A level of width x height with the three layers of that size, the main layer numbered
// cell by cell (1, 2, 3 ...), and the given spawn grid (padded with 0 when short).
inline LevelBytes Level(int32_t width, int32_t height, std::vector<int32_t> spawns = {},
                        int32_t reserved = 0) {
    const int32_t cells = width * height;
    std::vector<int32_t> main(static_cast<size_t>(cells));
    for (int32_t n = 0; n < cells; ++n) {
        main[static_cast<size_t>(n)] = n + 1;
    }
    spawns.resize(static_cast<size_t>(cells), 0);
    LevelBytes bytes;
    bytes.Int(width).Int(height).Int(reserved);
    bytes.Block(width, height, std::vector<int32_t>(static_cast<size_t>(cells), 7));
    bytes.Block(width, height, main);
    bytes.Block(width, height, std::vector<int32_t>(static_cast<size_t>(cells), 9));
    bytes.Ints(spawns);
    return bytes;
}

// The spawn code cell (column, row) of a width-wide grid is element column + row * width.
inline void SetSpawn(std::vector<int32_t>& spawns, int32_t width, int32_t column, int32_t row,
                     int32_t code) {
    spawns[static_cast<size_t>(column + row * width)] = code;
}

class LevelLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DestroyLevelLayers();
        ResetPlayer();
        ClearFlyers();
        ClearWanderers();
        ClearCrawlers();
    }
    void TearDown() override { DestroyLevelLayers(); }

    int Load(const std::string& bytes) {
        folder.Write("level.map", bytes);
        return LoadLevelFile(folder.File("level.map").c_str(), SpawnFromCode);
    }

    static int CountInPlay(const GameObject* pool, int count) {
        int inPlay = 0;
        for (int n = 0; n < count; ++n) {
            inPlay += pool[n].state != 0;
        }
        return inPlay;
    }

    TempFolder folder{"brumbix-world"};
};
