// Each creature kind is explored by the game's own update rules (game/rules) with every
// random outcome taken: Crawlers have none, Wanderers may decide anew in any update,
// Flyers toss a coin at open turns. The reached positions are painted into a pixel grid with a
// summed-area table, so a rectangle test costs four lookups.
#include "tools/levelc/creature_zones.h"

#include <set>
#include <tuple>

#include "game/rules/creature_moves.h"

namespace {

// Works out which pixels of a level creatures can occupy and answers rectangle queries against
// them. The constructor walks the spawn grid and hands each known creature to its explorer, which
// returns the boxes it passes through. Mark records each box in cover_ as a difference grid, and
// one Build at the end turns that grid into the summed-area table Overlaps reads. cover_ thus
// changes meaning: Mark is valid only before Build, Overlaps only after it. The grid reaches this
// margin beyond the level on all sides.
constexpr int kMargin = 256;  // how far outside the level a creature is still followed

using Box = Body;

// Crawler: no choices, so one patrol that ends where it repeats; it starts moving left.
std::vector<Box> ExploreCrawler(const TileGrid& main, int x, int y) {
    std::vector<Box> boxes;
    std::set<std::pair<int, int>> seen;
    int vx = -kCrawlerSpeed;
    while (seen.insert({x, vx}).second) {
        const Box body = {x, y, kCrawlerWidth, kCrawlerHeight};
        boxes.push_back(body);
        vx = CrawlerSpeed(main, body, vx);
        x += vx;
    }
    boxes.push_back({x, y, kCrawlerWidth, kCrawlerHeight});
    return boxes;
}

// Wanderer: when its decision timer runs out it picks a direction, a walking state and a
// new timer; while walking it turns at walls and ledges after the speed is chosen. The
// timer it starts with is whatever its pool element kept, so every start value is
// explored; it starts walking right.
std::vector<Box> ExploreWanderer(const TileGrid& main, int x0, int y, bool* escaped) {
    constexpr int kLongestDecision = kWandererShortestDecision + kWandererDecisionSpread - 1;
    std::vector<Box> boxes;
    using State = std::tuple<int, int, int, int>;  // x, direction, walking, timer
    std::set<State> seen;
    std::vector<State> todo;
    for (int timer = 0; timer <= kLongestDecision; ++timer) {
        todo.push_back({x0, kWandererFacingRight, 1, timer});
        seen.insert(todo.back());
    }
    boxes.push_back({x0, y, kWandererWidth, kWandererHeight});
    while (!todo.empty()) {
        const auto [x, dir0, walk0, timer0] = todo.back();
        todo.pop_back();
        const int timer = timer0 > 0 ? timer0 - 1 : timer0;
        std::vector<State> choices;
        if (timer == 0) {
            for (int t = kWandererShortestDecision; t <= kLongestDecision; ++t) {
                for (int d : {kWandererFacingRight, kWandererFacingLeft}) {
                    for (int w : {0, 1}) {
                        choices.push_back({x, d, w, t});
                    }
                }
            }
        } else {
            choices.push_back({x, dir0, walk0, timer});
        }
        const Box body = {x, y, kWandererWidth, kWandererHeight};
        for (const auto& [cx, d, walk, t] : choices) {
            const int vx = WandererSpeed(d, walk);
            const int dir = WandererTurn(main, body, d, walk);
            const int nx = cx + vx;
            if (nx < -kMargin || nx > main.columns * kCellSize + kMargin) {
                *escaped = true;
                continue;
            }
            if (seen.insert({nx, dir, walk, t}).second) {
                boxes.push_back({nx, y, kWandererWidth, kWandererHeight});
                todo.push_back({nx, dir, walk, t});
            }
        }
    }
    return boxes;
}

// Flyer: flies along one axis, turns only when blocked; it sets off left or right.
std::vector<Box> ExploreFlyer(const TileGrid& main, int x0, int y0, int levelW, int levelH,
                              bool* escaped) {
    std::vector<Box> boxes;
    using State = std::tuple<int, int, int, int>;
    std::set<State> seen;
    std::vector<State> todo = {{x0, y0, kFlyerSpeed, 0}, {x0, y0, -kFlyerSpeed, 0}};
    seen.insert(todo[0]);
    seen.insert(todo[1]);
    while (!todo.empty()) {
        const auto [x, y, vx0, vy0] = todo.back();
        todo.pop_back();
        const Box body = {x, y, kFlyerWidth, kFlyerHeight};
        boxes.push_back(body);
        const FlyerTurn turn = TurnFlyer(main, body, vx0, vy0);
        std::vector<std::pair<int, int>> next;
        if (!turn.turns) {
            next.push_back({vx0, vy0});
        } else if (turn.eitherWay) {
            next = {{turn.vx, turn.vy}, {-turn.vx, -turn.vy}};
        } else {
            next.push_back({turn.vx, turn.vy});
        }
        for (const auto& [vx, vy] : next) {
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
    const TileGrid main = level.Main().Grid();
    const int levelW = level.width * kCellSize;
    const int levelH = level.height * kCellSize;
    left_ = -kMargin;
    top_ = -kMargin;
    columns_ = levelW + 2 * kMargin + 1;
    rows_ = levelH + 2 * kMargin + 1;
    cover_.assign(static_cast<size_t>(columns_) * rows_, 0);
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
                Mark(b.x, b.y, b.width, b.height);
            }
            if (escaped) {
                escaped_.push_back(std::string(kKinds[code]) + " at column " + std::to_string(i) +
                                   ", row " + std::to_string(j) + " can leave the level");
            }
        }
    }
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
