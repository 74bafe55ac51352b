// Feeds arbitrary text to levelc's Tiled map reader. The input is the map; the bytes after
// its first zero byte (none in XML) are a tileset file named fuzz.tsx next to it, and the
// game's own tiles.tsx and spawns.tsx lie there too. Every refusal is a runtime_error with
// a reason; a map that reads writes back as .tmx and as a level file to the same level.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "fuzz/fuzz_support.h"
#include "tools/levelc/level_rules.h"
#include "tools/levelc/map_file.h"
#include "tools/levelc/tmx_file.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTarget = "fuzz_levelc_tmx";
fs::path g_Scratch;

void Put(const fs::path& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Require(static_cast<bool>(out), kTarget, "the scratch file is written");
}

// The reason of a refusal: a runtime_error with a message that names what is wrong
// (an element without a name, as in "<>", names nothing).
void RequireReason(const std::runtime_error& e) {
    Require(*e.what() != '\0', kTarget, "a refusal gives its reason");
    Require(std::strstr(e.what(), "<>") == nullptr, kTarget, "a refusal names the element");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_Scratch = fs::temp_directory_path() / ("fuzz_levelc_tmx_" + std::to_string(getpid()));
    fs::create_directories(g_Scratch);
    for (const char* name : {"tiles.tsx", "spawns.tsx"}) {
        fs::copy_file(fs::path(LEVELS_SRC_DIR) / name, g_Scratch / name,
                      fs::copy_options::overwrite_existing);
    }
    std::atexit([] { fs::remove_all(g_Scratch); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t mapSize = zero != nullptr ? static_cast<size_t>(zero - data) : size;
    Put(g_Scratch / "map.tmx", data, mapSize);
    if (zero != nullptr) {
        Put(g_Scratch / "fuzz.tsx", zero + 1, size - mapSize - 1);
    } else {
        fs::remove(g_Scratch / "fuzz.tsx");
    }

    Level level;
    try {
        level = ReadTmx((g_Scratch / "map.tmx").string());
    } catch (const std::runtime_error& e) {
        RequireReason(e);
        return 0;
    }
    for (int i = 0; i < kLayerCount; ++i) {
        const TileLayer& layer = level.layers[i];
        Require(layer.columns >= 1 && layer.rows >= 1 && layer.columns <= kMaxLayerSide &&
                    layer.rows <= kMaxLayerSide &&
                    layer.cells.size() == static_cast<size_t>(layer.columns) * layer.rows,
                kTarget, "a layer read holds its cells within the side limits");
    }
    Require(level.spawns.size() == static_cast<size_t>(level.width) * level.height, kTarget,
            "the spawn grid has the map's size");

    const std::string out = (g_Scratch / "out.tmx").string();
    try {
        WriteTmx(level, out, ".");
    } catch (const std::runtime_error& e) {
        // Only values without a tile in the written tilesets are refused (the spawns
        // tileset read may have more tiles than the five spawn codes).
        RequireReason(e);
        return 0;
    }
    Level again;
    try {
        again = ReadTmx(out);
    } catch (const std::runtime_error&) {
        Require(false, kTarget, "a written map reads back");
    }
    Require(SameLevel(again, level), kTarget, "a written map reads back the same level");
    try {
        CheckLevelRules(level);
    } catch (const std::runtime_error& e) {
        RequireReason(e);
        return 0;
    }
    {
        bool complete = false;
        Require(SameLevel(ParseMap(WriteMap(level), &complete), level) && complete, kTarget,
                "the level file of a map reads back the same level");
    }
    return 0;
}
