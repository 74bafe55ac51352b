// Loads a level file into the three layer slots and places the player and the
// creatures from its spawn grid. The file is read into memory and checked whole
// before anything is changed; the layers then read their blocks from it as from a file.
#include "game/world/level_loader.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "game/objects/crawler.h"
#include "game/objects/flyer.h"
#include "game/objects/player.h"
#include "game/objects/wanderer.h"
#include "game/shell/shell.h"
#include "game/world/level_file.h"
#include "game/world/world.h"
#include "platform/media_folder.h"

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

// Reads the whole file, though never more than a loadable level can use.
bool ReadFileBytes(FILE* file, std::vector<unsigned char>& bytes) {
    constexpr size_t kChunk = 1 << 16;
    try {
        size_t used = 0;
        while (used < kMaxLevelFileBytes) {
            const size_t want = std::min(kChunk, kMaxLevelFileBytes - used);
            bytes.resize(used + want);
            const size_t got = std::fread(bytes.data() + used, 1, want, file);
            used += got;
            if (got < want) {
                break;
            }
        }
        bytes.resize(used);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return std::ferror(file) == 0;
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

// Reads the level from file once its bytes have passed the checks.
int ReadLevel(FILE* file) {
    unsigned char header[kLevelHeaderSize];
    if (std::fread(header, sizeof header, 1, file) != 1) {
        return 0;
    }
    const int32_t width = ReadLevelInt(header);
    const int32_t height = ReadLevelInt(header + 4);
    const size_t spawnCount = static_cast<size_t>(width) * static_cast<size_t>(height);

    // The spawn grid is allocated first, so that running out of memory changes nothing.
    std::vector<unsigned char> spawnBytes;
    try {
        spawnBytes.assign(spawnCount * 4, 0);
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
    for (int32_t i = 0; i < width; ++i) {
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
    if (!IsLoadableLevelFile(bytes, size)) {
        return 0;
    }
    // The layers read their blocks from a stream, as from the file on disk.
    FILE* file = fmemopen(const_cast<unsigned char*>(bytes), size, "rb");
    if (file == nullptr) {
        return 0;
    }
    const int result = ReadLevel(file);
    std::fclose(file);
    return result;
}

int LoadLevelFile(const char* fileName) {
    if (fileName == nullptr) {
        return 0;
    }
    FILE* file = std::fopen(MediaPath(fileName).c_str(), "rb");
    if (file == nullptr) {
        return 0;
    }
    std::vector<unsigned char> bytes;
    const bool read = ReadFileBytes(file, bytes);
    std::fclose(file);
    if (!read) {
        return 0;
    }
    return LoadLevelFromMemory(bytes.data(), bytes.size());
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
