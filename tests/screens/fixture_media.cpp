// Fixture media for the headless runs of the screen tests.
#include "tests/screens/fixture_media.h"

#include <vector>

#include "tests/support/fixture_levels.h"

namespace {

constexpr int kWidth = 20;
constexpr int kHeight = 15;
constexpr int kSolidTile = 7;
constexpr int kExitTile = 10;
constexpr int kPlayerSpawn = 1;

// Cells are stored row by row, so Cell(2, 11) is 2 + 11 * 20 = 222. Nothing checks the range:
// column 20 would land in column 0 of the next row.
int Cell(int column, int row) {
    return column + row * kWidth;
}

}  // namespace

// A negative exitColumn leaves the exit out; otherwise it must be below 20.
std::string StandingFloorLevel(int exitColumn) {
    std::vector<int> main(kWidth * kHeight, 0);
    std::vector<int> spawns(kWidth * kHeight, 0);
    for (int column = 0; column < kWidth; ++column) {
        main[Cell(column, 13)] = kSolidTile;
        main[Cell(column, 14)] = kSolidTile;
    }
    if (exitColumn >= 0) {
        // Rows 11 and 12 are the two rows between the spawn cell and the floor, so the exit stands
        // in the way of a walking player.
        main[Cell(exitColumn, 11)] = kExitTile;
        main[Cell(exitColumn, 12)] = kExitTile;
    }
    spawns[Cell(2, 11)] = kPlayerSpawn;  // feet on the top of row 13
    return MakeLevelFile(kWidth, kHeight, {}, main, {}, spawns);
}

std::string ExitLevel() {
    std::vector<int> main(kWidth * kHeight, 0);
    std::vector<int> spawns(kWidth * kHeight, 0);
    for (int column = 0; column < kWidth; ++column) {
        main[Cell(column, 4)] = kExitTile;  // right under the player's feet
        main[Cell(column, 13)] = kSolidTile;
    }
    spawns[Cell(2, 2)] = kPlayerSpawn;
    return MakeLevelFile(kWidth, kHeight, {}, main, {}, spawns);
}

std::string FallLevel() {
    std::vector<int> spawns(kWidth * kHeight, 0);
    spawns[Cell(2, 2)] = kPlayerSpawn;
    // The tile layers are passed empty; only the spawn layer has cells, so nothing can stop the
    // fall.
    return MakeLevelFile(kWidth, kHeight, {}, {}, {}, spawns);
}

// The line index is the level, so music[3] becomes the fourth line of txt3. The array size in the
// parameter is not enforced: the caller must pass ten values.
void WriteNumberedTextTables(GameFolder& folder, const int music[10]) {
    std::string names;
    std::string signs;
    std::string modules;
    for (int i = 0; i < 10; ++i) {
        names += "Level " + std::to_string(i) + "\r\n";
        signs += "Schild " + std::to_string(i) + "\r\n";
        modules += std::to_string(music[i]) + "\r\n";
    }
    folder.WriteFile("media/txt2.txt", names);
    folder.WriteFile("media/txt0.txt", signs);
    folder.WriteFile("media/txt3.txt", modules);
}

void WriteLevel(GameFolder& folder, int level, const std::string& bytes) {
    folder.WriteFile("media/lvl" + std::to_string(level) + ".map", bytes);
}
