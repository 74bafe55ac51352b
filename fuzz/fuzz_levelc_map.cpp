// Feeds arbitrary bytes to levelc's level-file reader. It must take exactly the files the
// game's loader takes, and a level it reads must write back to the bytes it came from.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/game_level_check.h"
#include "tools/levelc/level_rules.h"
#include "tools/levelc/map_file.h"
#include "tools/levelc/spawn_check.h"

namespace {

constexpr const char* kTarget = "fuzz_levelc_map";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const bool gameLoads = GameLoadsLevelFile(data, size);
    Level level;
    bool complete = false;
    try {
        level = ParseMap(bytes, &complete);
    } catch (const std::runtime_error& e) {
        Require(!gameLoads, kTarget, "levelc refuses no level file the game loads");
        Require(*e.what() != '\0', kTarget, "a refusal gives its reason");
        return 0;
    }
    Require(gameLoads, kTarget, "levelc reads no level file the game refuses");

    // Every whole integer of the file is read in order, so writing the level gives the
    // file back (and zeros for the cells it did not hold).
    const std::string written = WriteMap(level);
    const size_t whole = size / 4 * 4;
    const size_t common = written.size() < whole ? written.size() : whole;
    Require(written.compare(0, common, bytes, 0, common) == 0, kTarget,
            "the written level starts with the bytes it was read from");
    Require(complete == (written.size() <= size), kTarget,
            "a level is complete when the file held every cell");
    bool again = false;
    Require(SameLevel(ParseMap(written, &again), level) && again, kTarget,
            "a written level reads back the same and complete");

    // The checks of levelc --check that follow reading, on a level that keeps the rules.
    try {
        CheckLevelRules(level);
    } catch (const std::runtime_error& e) {
        Require(*e.what() != '\0', kTarget, "a broken rule gives its reason");
        return 0;
    }
    for (const std::string& problem : CheckSpawnCells(level)) {
        Require(!problem.empty(), kTarget, "a spawn problem gives its reason");
    }
    return 0;
}
