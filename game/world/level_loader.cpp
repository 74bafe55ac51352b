// Loads a level file into the three layer slots and places the player and the
// creatures from its spawn grid. The header and the layer sizes are checked against
// the file's size before anything is changed; only then are the blocks read, each
// in one read.
#include "game/world/level_loader.h"

#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "game/objects/crawler.h"
#include "game/objects/flyer.h"
#include "game/objects/player.h"
#include "game/objects/wanderer.h"
#include "game/shell/shell.h"
#include "game/world/level_file.h"
#include "game/world/world.h"
#include "platform/files/media_folder.h"
#include "platform/files/outside_file.h"
#include "platform/files/refusal.h"
#include "platform/files/stream_reading.h"

MapLayer* g_Layers[kLayerCount] = {nullptr, nullptr, nullptr};
int32_t g_LevelWidth = 0;
int32_t g_LevelHeight = 0;

namespace {

enum SpawnCode : int32_t {
    SpawnNothing = 0,
    SpawnCodePlayer = 1,
    SpawnCodeFlyer = 2,
    SpawnCodeWanderer = 3,
    SpawnCodeCrawler = 4
};

// The checks read the sizes at their offsets without moving the stream.
bool ReadFileAt(const void* source, uint64_t offset, unsigned char* out, size_t count) {
    return ReadStreamAt(static_cast<FILE*>(const_cast<void*>(source)), offset, out, count);
}

bool IsSpawnCode(int32_t code) {
    return code >= SpawnCodePlayer && code <= SpawnCodeCrawler;
}

void SpawnFromCode(int32_t code, int32_t x, int32_t y) {
    switch (code) {
        case SpawnCodePlayer:
            // The player stands half a cell lower than the cell's top.
            SpawnPlayer(x, y + kCellSize / 2);
            break;
        case SpawnCodeFlyer:
            SpawnFlyer(x, y);
            break;
        case SpawnCodeWanderer:
            SpawnWanderer(x, y);
            break;
        case SpawnCodeCrawler:
            SpawnCrawler(x, y);
            break;
        default:
            break;
    }
}

// Reads the level from file, at its start, once its sizes have passed the checks.
int ReadLevel(FILE* file, const LevelLayout& layout) {
    if (std::fseek(file, static_cast<long>(kLevelHeaderSize), SEEK_SET) != 0) {
        return 0;
    }
    const int32_t width = layout.width;
    const int32_t height = layout.height;
    const size_t spawnCount = static_cast<size_t>(width) * static_cast<size_t>(height);

    // The spawn grid is allocated first, so that running out of memory changes nothing.
    std::vector<unsigned char> spawnBytes;
    std::vector<unsigned char> columnSpawns;
    try {
        spawnBytes.assign(spawnCount * 4, 0);
        columnSpawns.assign(static_cast<size_t>(width), 0);
    } catch (const std::bad_alloc&) {
        return 0;
    }

    g_LevelWidth = width;
    g_LevelHeight = height;
    for (int slot = 0; slot < kLayerCount; ++slot) {
        delete g_Layers[slot];
        g_Layers[slot] = new (std::nothrow) MapLayer(g_TileSheet, g_Screen);
        if (g_Layers[slot] != nullptr) {
            g_Layers[slot]->Load(file);
        }
    }

    // Codes past the end of a short grid stay 0: no spawn.
    const size_t got = std::fread(spawnBytes.data(), 1, spawnBytes.size(), file);
    const size_t codes = got / 4;
    // The grid is walked column by column, across its rows in memory; a pass in memory
    // order first marks the columns that spawn anything, so that the walk skips the
    // empty ones, the most of a large level.
    for (size_t index = 0; index < codes; ++index) {
        if (IsSpawnCode(ReadLevelInt(spawnBytes.data() + 4 * index))) {
            columnSpawns[index % static_cast<size_t>(width)] = 1;
        }
    }
    for (int32_t i = 0; i < width; ++i) {
        if (columnSpawns[static_cast<size_t>(i)] == 0) {
            continue;
        }
        for (int32_t j = 0; j < height; ++j) {
            const size_t index = static_cast<size_t>(i) + static_cast<size_t>(j) * width;
            if (index < codes) {
                SpawnFromCode(ReadLevelInt(spawnBytes.data() + 4 * index), i * kCellSize,
                              j * kCellSize);
            }
        }
    }
    return 1;
}

}  // namespace

const char* LevelFileName(int32_t levelNumber) {
    static char name[32];
    std::snprintf(name, sizeof name, "media/lvl%i.map", static_cast<int>(levelNumber));
    return name;
}

int LoadLevelFromMemory(const unsigned char* bytes, size_t size) {
    LevelLayout layout;
    if (!IsLoadableLevelFile(bytes, size, &layout)) {
        return 0;
    }
    // The layers read their blocks from a stream, as from the file on disk.
    FILE* file = OpenMemoryStream(bytes, size);
    if (file == nullptr) {
        return 0;
    }
    const int result = ReadLevel(file, layout);
    std::fclose(file);
    return result;
}

int LoadLevelFile(const char* fileName) {
    if (fileName == nullptr) {
        return 0;
    }
    // A directory, FIFO or device in place of the file is refused like a missing one;
    // the sizes are checked against the file's own before any block is read.
    uint64_t size = 0;
    std::string why;
    FILE* file = OpenOutsideStream(MediaPath(fileName).c_str(), UINT64_MAX, &size, &why);
    if (file == nullptr) {
        if (why != kOutsideFileNotFound) {
            ReportRefusal(fileName, why.c_str());
        }
        return 0;
    }
    LevelLayout layout;
    int result = 0;
    if (CheckLevelFile(size, ReadFileAt, file, &layout)) {
        result = ReadLevel(file, layout);
    } else {
        ReportRefusal(fileName, "not a level file of legal sizes");
    }
    std::fclose(file);
    return result;
}

int LoadLevel(int32_t levelNumber) {
    return LoadLevelFile(LevelFileName(levelNumber));
}

void DestroyLevelLayers() {
    for (MapLayer*& layer : g_Layers) {
        delete layer;
        layer = nullptr;
    }
}
