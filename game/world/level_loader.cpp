// Loads a level file into the three layer slots and hands every code of its spawn
// grid to the caller's spawn hook. The header and the layer sizes are checked against
// the file's size before anything is changed; only then are the blocks read, each
// in one read.
#include "game/world/level_loader.h"

#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "game/rules/level_file.h"
#include "game/rules/spawn_codes.h"
#include "game/services/services.h"
#include "game/world/world.h"
#include "platform/files/media_folder.h"
#include "platform/files/outside_file.h"
#include "platform/files/refusal.h"
#include "platform/files/stream_reading.h"

MapLayer* g_Layers[kLayerCount] = {nullptr, nullptr, nullptr};
int32_t g_LevelWidth = 0;
int32_t g_LevelHeight = 0;

namespace {

// The checks read the sizes at their offsets without moving the stream.
bool ReadFileAt(const void* source, uint64_t offset, unsigned char* out, size_t count) {
    return ReadStreamAt(static_cast<FILE*>(const_cast<void*>(source)), offset, out, count);
}

// Reads the level from file, at its start, once its sizes have passed the checks.
int ReadLevel(FILE* file, const LevelLayout& layout, SpawnHook spawn) {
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
            const int32_t code = index < codes ? ReadLevelInt(spawnBytes.data() + 4 * index) : 0;
            if (IsSpawnCode(code) && spawn != nullptr) {
                spawn(code, i * kCellSize, j * kCellSize);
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

int LoadLevelFromMemory(const unsigned char* bytes, size_t size, SpawnHook spawn) {
    LevelLayout layout;
    if (!IsLoadableLevelFile(bytes, size, &layout)) {
        return 0;
    }
    // The layers read their blocks from a stream, as from the file on disk.
    FILE* file = OpenMemoryStream(bytes, size);
    if (file == nullptr) {
        return 0;
    }
    const int result = ReadLevel(file, layout, spawn);
    std::fclose(file);
    return result;
}

int LoadLevelFile(const char* fileName, SpawnHook spawn) {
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
        result = ReadLevel(file, layout, spawn);
    } else {
        ReportRefusal(fileName, "not a level file of legal sizes");
    }
    std::fclose(file);
    return result;
}

int LoadLevel(int32_t levelNumber, SpawnHook spawn) {
    return LoadLevelFile(LevelFileName(levelNumber), spawn);
}

void DestroyLevelLayers() {
    for (MapLayer*& layer : g_Layers) {
        delete layer;
        layer = nullptr;
    }
}
