// Each creature kind is explored by its own update rules with every random outcome taken:
// Crawlers have none, Wanderers may decide anew in any update, Flyers toss a coin at
// open turns. The reached positions are painted into a pixel grid with a summed-area
// table, so a rectangle test costs four lookups.
#include "tools/levelc/creature_zones.h"

#include <set>
#include <tuple>

#include "tools/levelc/player_motion.h"

namespace {

// Works out which pixels of a level creatures can occupy and answers rectangle queries against
// them. The constructor walks the spawn grid and hands each known creature to its explorer, which
// returns the boxes it passes through. Mark records each box in cover_ as a difference grid, and
// one Build at the end turns that grid into the summed-area table Overlaps reads. cover_ thus
// changes meaning: Mark is valid only before Build, Overlaps only after it. The grid reaches this
// margin beyond the level on all sides.
constexpr int kMargin = 256;  // how far outside the level a creature is still followed

struct Box {
    int x, y, w, h;
};

// Judging by the callers, the probe points go round the box in pairs: 0 and 1 for moving up, 2 and
// 3 right, 4 and 5 down, 6 and 7 left.
bool IsSolid(const TileLayer& main, int x, int y, int w, int h, int point) {
    return ProbeTile(main, x, y, w, h, point) == kSolid;
}

bool IsEmpty(const TileLayer& main, int x, int y, int w, int h, int point) {
    return ProbeTile(main, x, y, w, h, point) == kEmpty;
}

// Crawler: 64 x 32, 2 pixels per update, turns at walls and ledges, starts moving left.
std::vector<Box> ExploreCrawler(const TileLayer& main, int x, int y) {
    std::vector<Box> boxes;
    std::set<std::pair<int, int>> seen;
    int vx = -2;
    // The motion has no chance in it, so a repeated pair of x and speed means the rest of the walk
    // repeats too. The speed belongs in the key because the same x is passed in both directions.
    while (seen.insert({x, vx}).second) {
        boxes.push_back({x, y, 64, 32});
        if (vx < 0 && (IsSolid(main, x, y, 64, 32, 7) || IsSolid(main, x, y, 64, 32, 6) ||
                       IsEmpty(main, x, y, 64, 32, 5))) {
            vx = -vx;
        } else if (vx > 0 && (IsSolid(main, x, y, 64, 32, 2) || IsSolid(main, x, y, 64, 32, 3) ||
                              IsEmpty(main, x, y, 64, 32, 4))) {
            vx = -vx;
        }
        // The turn takes effect in the same update: a Crawler that meets a wall at x = 100 going
        // left is at 102 next.
        x += vx;
    }
    boxes.push_back({x, y, 64, 32});
    return boxes;
}

// Wanderer: 32 x 64; when its decision timer runs out it picks a direction (0 right,
// 2 left), a walking state and a new timer of 15 ... 30 updates; while walking it turns
// at walls and ledges after the speed is chosen. The timer it starts with is whatever its
// pool element kept, so every start value is explored.
std::vector<Box> ExploreWanderer(const TileLayer& main, int x0, int y, bool* escaped) {
    std::vector<Box> boxes;
    using State = std::tuple<int, int, int, int>;  // x, direction, walking, timer
    std::set<State> seen;
    std::vector<State> todo;
    for (int timer = 0; timer <= 30; ++timer) {
        todo.push_back({x0, 0, 1, timer});
        seen.insert(todo.back());
    }
    boxes.push_back({x0, y, 32, 64});
    while (!todo.empty()) {
        const auto [x, dir0, walk0, timer0] = todo.back();
        todo.pop_back();
        // A timer of 1 reaches 0 here and triggers a decision in this very update; a timer already
        // at 0 stays there and decides as well.
        const int timer = timer0 > 0 ? timer0 - 1 : timer0;
        std::vector<State> choices;
        // A decision branches into 16 timers, 2 directions and 2 walking states, 64 choices in
        // all. Otherwise the creature carries on with its single current state.
        if (timer == 0) {
            for (int t = 15; t <= 30; ++t) {
                for (int d : {0, 2}) {
                    for (int w : {0, 1}) {
                        choices.push_back({x, d, w, t});
                    }
                }
            }
        } else {
            choices.push_back({x, dir0, walk0, timer});
        }
        for (const auto& [cx, d, walk, t] : choices) {
            int dir = d;
            // The speed is fixed before the wall test below, so a turn shows only in the following
            // update: blocked at x = 100 going left, the Wanderer still steps to 96 and merely
            // leaves facing right. Moving this line below the test would change the reached
            // positions.
            const int vx = walk == 0 ? 0 : (dir == 2 ? -4 : 4);
            if (walk != 0 && dir == 2 &&
                (IsSolid(main, x, y, 32, 64, 7) || IsSolid(main, x, y, 32, 64, 6) ||
                 IsEmpty(main, x, y, 32, 64, 5))) {
                dir = 0;
            } else if (walk != 0 && dir == 0 &&
                       (IsSolid(main, x, y, 32, 64, 2) || IsSolid(main, x, y, 32, 64, 3) ||
                        IsEmpty(main, x, y, 32, 64, 4))) {
                dir = 2;
            }
            const int nx = cx + vx;
            // A state past the margin is reported and dropped, neither marked nor followed, which
            // keeps the search finite.
            if (nx < -kMargin || nx > main.columns * kCellSize + kMargin) {
                *escaped = true;
                continue;
            }
            // Standing still is a new state too, because the timer differs. The same box may
            // therefore be listed repeatedly, which does no harm since Build only asks whether a
            // pixel is covered at all.
            if (seen.insert({nx, dir, walk, t}).second) {
                boxes.push_back({nx, y, 32, 64});
                todo.push_back({nx, dir, walk, t});
            }
        }
    }
    return boxes;
}

// Flyer: 32 x 32, 8 pixels per update along one axis, turns only when blocked.
std::vector<Box> ExploreFlyer(const TileLayer& main, int x0, int y0, int levelW, int levelH,
                              bool* escaped) {
    std::vector<Box> boxes;
    using State = std::tuple<int, int, int, int>;
    std::set<State> seen;
    // Both horizontal directions are explored from the start position.
    std::vector<State> todo = {{x0, y0, 8, 0}, {x0, y0, -8, 0}};
    seen.insert(todo[0]);
    seen.insert(todo[1]);
    auto solid = [&](int x, int y, int p) { return IsSolid(main, x, y, 32, 32, p); };
    while (!todo.empty()) {
        const auto [x, y, vx0, vy0] = todo.back();
        todo.pop_back();
        boxes.push_back({x, y, 32, 32});
        bool blocked = false;
        bool turnHorizontal = false;
        if (vx0 == 0 && vy0 < 0) {
            blocked = solid(x, y, 0) || solid(x, y, 1);
            turnHorizontal = true;
        } else if (vx0 == 0 && vy0 > 0) {
            blocked = solid(x, y, 5) || solid(x, y, 4);
            turnHorizontal = true;
        } else if (vy0 == 0 && vx0 < 0) {
            blocked = solid(x, y, 7) || solid(x, y, 6);
        } else if (vy0 == 0 && vx0 > 0) {
            blocked = solid(x, y, 2) || solid(x, y, 3);
        }
        std::vector<std::pair<int, int>> next;
        if (!blocked) {
            next.push_back({vx0, vy0});
        } else if (turnHorizontal) {
            // The order of the tests matters: with walls on both sides the right one is found
            // first and the Flyer goes left. Only when neither side is solid are both directions
            // followed.
            if (solid(x, y, 2) || solid(x, y, 3)) {
                next.push_back({-8, 0});
            } else if (solid(x, y, 6) || solid(x, y, 7)) {
                next.push_back({8, 0});
            } else {
                next = {{8, 0}, {-8, 0}};
            }
        } else {
            // The same pattern for a Flyer blocked sideways: something solid above sends it down,
            // else something solid below sends it up, else both are tried.
            if (solid(x, y, 0) || solid(x, y, 1)) {
                next.push_back({0, 8});
            } else if (solid(x, y, 4) || solid(x, y, 5)) {
                next.push_back({0, -8});
            } else {
                next = {{0, 8}, {0, -8}};
            }
        }
        for (const auto& [vx, vy] : next) {
            // Unlike the Wanderer's, a turn here already moves the creature in the new direction
            // within this update.
            const State s = {x + vx, y + vy, vx, vy};
            const int nx = std::get<0>(s);
            const int ny = std::get<1>(s);
            if (nx < -kMargin || ny < -kMargin || nx > levelW + kMargin || ny > levelH + kMargin) {
                *escaped = true;
                continue;
            }
            if (seen.insert(s).second) {
                todo.push_back(s);
            }
        }
    }
    return boxes;
}

}  // namespace

CreatureZones::CreatureZones(const Level& level) {
    const TileLayer& main = level.Main();
    const int levelW = level.width * kCellSize;
    const int levelH = level.height * kCellSize;
    left_ = -kMargin;
    top_ = -kMargin;
    // The extra column and row hold the exclusive far edges. For a level 640 pixels wide there are
    // 1153 columns, and index 1152 is world x 896, just past the margin.
    columns_ = levelW + 2 * kMargin + 1;
    rows_ = levelH + 2 * kMargin + 1;
    cover_.assign(static_cast<size_t>(columns_) * rows_, 0);
    // Indexed by spawn code, so the order must match the kSpawn constants. It is read only when an
    // explorer set escaped, which the Crawler's never does.
    static const char* const kKinds[] = {"", "", "Flyer", "Wanderer", "Crawler"};
    for (int i = 0; i < level.width; ++i) {
        for (int j = 0; j < level.height; ++j) {
            const int code = level.SpawnAt(i, j);
            const int x = i * kCellSize;
            const int y = j * kCellSize;
            bool escaped = false;
            std::vector<Box> boxes;
            if (code == kSpawnCrawler) {
                boxes = ExploreCrawler(main, x, y);
            } else if (code == kSpawnWanderer) {
                boxes = ExploreWanderer(main, x, y, &escaped);
            } else if (code == kSpawnFlyer) {
                boxes = ExploreFlyer(main, x, y, levelW, levelH, &escaped);
            }
            for (const Box& b : boxes) {
                Mark(b.x, b.y, b.w, b.h);
            }
            if (escaped) {
                escaped_.push_back(std::string(kKinds[code]) + " at column " + std::to_string(i) +
                                   ", row " + std::to_string(j) + " can leave the level");
            }
        }
    }
    // Must come after the last Mark, since it replaces the difference grid.
    Build();
}

void CreatureZones::Mark(int x, int y, int w, int h) {
    // World coordinates become grid indices, clipped to the grid; a box wholly outside it leaves
    // no mark.
    int x0 = std::max(x - left_, 0), y0 = std::max(y - top_, 0);
    int x1 = std::min(x + w - left_, columns_ - 1), y1 = std::min(y + h - top_, rows_ - 1);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    auto at = [&](int c, int r) -> int32_t& {
        return cover_[static_cast<size_t>(r) * columns_ + c];
    };
    // Four corner changes stand for the whole box, whatever its size. A 32 x 32 box at world (0,
    // 0) adds 1 at (256, 256) and (288, 288) and subtracts 1 at (288, 256) and (256, 288).
    at(x0, y0) += 1;
    at(x1, y0) -= 1;
    at(x0, y1) -= 1;
    at(x1, y1) += 1;
}

void CreatureZones::Build() {
    auto at = [&](int c, int r) -> int32_t& {
        return cover_[static_cast<size_t>(r) * columns_ + c];
    };
    // Difference grid to coverage counts.
    for (int r = 0; r < rows_; ++r) {
        // Running in place works because the cells to the left and above already hold finished
        // counts. The diagonal one is contained in both and is subtracted once.
        for (int c = 0; c < columns_; ++c) {
            int32_t v = at(c, r);
            if (c > 0)
                v += at(c - 1, r);
            if (r > 0)
                v += at(c, r - 1);
            if (c > 0 && r > 0)
                v -= at(c - 1, r - 1);
            at(c, r) = v;
        }
    }
    // Coverage to a summed-area table of covered pixels (cell (c, r) sums [0, c) x [0, r)).
    std::vector<int32_t> sums(cover_.size(), 0);
    auto sum = [&](int c, int r) -> int32_t& {
        return sums[static_cast<size_t>(r) * columns_ + c];
    };
    for (int r = 1; r < rows_; ++r) {
        for (int c = 1; c < columns_; ++c) {
            // Each pixel counts once however many boxes cover it. Row 0 and column 0 stay 0, so
            // queries need no special case at the edge.
            sum(c, r) =
                (at(c - 1, r - 1) > 0 ? 1 : 0) + sum(c - 1, r) + sum(c, r - 1) - sum(c - 1, r - 1);
        }
    }
    cover_ = std::move(sums);
}

bool CreatureZones::Overlaps(int x, int y, int w, int h) const {
    int x0 = std::max(x - left_, 0), y0 = std::max(y - top_, 0);
    int x1 = std::min(x + w - left_, columns_ - 1), y1 = std::min(y + h - top_, rows_ - 1);
    // Empty rectangles and those wholly outside the grid overlap nothing.
    if (x0 >= x1 || y0 >= y1) {
        return false;
    }
    auto sum = [&](int c, int r) { return cover_[static_cast<size_t>(r) * columns_ + c]; };
    // The sum is the number of covered pixels inside. Far edges are exclusive: a box covering x =
    // 0 to 63 is not touched by a rectangle starting at 64.
    return sum(x1, y1) - sum(x0, y1) - sum(x1, y0) + sum(x0, y0) > 0;
}
