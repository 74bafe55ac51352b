// A Crawler covers its cell and the one to the right and stands on the row below; a
// Wanderer covers its cell and the one below and stands on the row under those; a Flyer
// covers its cell; the player stands half a cell lower than its cell, over two rows.
#include "tools/levelc/spawn_check.h"

namespace {

bool SolidAt(const TileLayer& main, int c, int r) {
    return AttributeOf(main.GetTile(c, r)) == Solid;
}
bool EmptyAt(const TileLayer& main, int c, int r) {
    return AttributeOf(main.GetTile(c, r)) == Empty;
}

}  // namespace

std::vector<std::string> CheckSpawnCells(const Level& level) {
    std::vector<std::string> problems;
    const TileLayer& main = level.Main();
    for (int i = 0; i < level.width; ++i) {
        for (int j = 0; j < level.height; ++j) {
            const int code = level.SpawnAt(i, j);
            if (code == kSpawnNothing) {
                continue;  // most cells of a large level: no text made for them
            }
            const std::string where =
                " at column " + std::to_string(i) + ", row " + std::to_string(j);
            bool inside = false;
            bool floating = false;
            const char* kind = nullptr;
            if (code == kSpawnCrawler) {
                kind = "Crawler";
                inside = SolidAt(main, i, j) || SolidAt(main, i + 1, j);
                floating = EmptyAt(main, i, j + 1) || EmptyAt(main, i + 1, j + 1);
            } else if (code == kSpawnWanderer) {
                kind = "Wanderer";
                inside = SolidAt(main, i, j) || SolidAt(main, i, j + 1);
                floating = EmptyAt(main, i, j + 2);
            } else if (code == kSpawnFlyer) {
                kind = "Flyer";
                inside = SolidAt(main, i, j);
            } else if (code == kSpawnPlayer) {
                kind = "player";
                inside = SolidAt(main, i, j) || SolidAt(main, i, j + 1);
            }
            if (inside) {
                problems.push_back(std::string(kind) + where + " sits inside a Solid tile");
            }
            if (floating) {
                problems.push_back(std::string(kind) + where + " stands over nothing");
            }
        }
    }
    return problems;
}
