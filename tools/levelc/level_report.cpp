/*
 * Measures a level on the states the proof has explored and prints the results as a Markdown
 * table. ReportLevel counts creatures and hazards, then searches for the shortest way without a
 * Hazard; each update of that way is tried with other keys, and each of its jumps with earlier and
 * later starts. Whether a change still leaves a way out is read from reach.canExit, so reach must
 * come from ExploreLevel on the same level. Without such a way the creature and hazard counts are
 * still filled in, and the other figures stay 0.
 */
#include "tools/levelc/level_report.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kWindowReach = 45;     // updates before and after a jump that are tried
constexpr int kLongestFlight = 400;  // updates a jump may take to land

bool OnTheGround(const SearchState& s) {
    return s.player.motion == Standing || s.player.motion == Walking;
}

HeldKeys WithoutUp(HeldKeys k) {
    k.up = false;
    return k;
}

// The inverse of KeysOfNumber: right and up give 6.
int NumberOfKeys(const HeldKeys& k) {
    return (k.left ? 1 : 0) | (k.right ? 2 : 0) | (k.up ? 4 : 0);
}

// The fastest way from the spawn to the exit that touches no Hazard: its keys and the
// state before each of its updates.
bool FastestWay(const TileGrid& main, const ReachableStates& reach, std::vector<HeldKeys>* keys,
                std::vector<uint32_t>* before) {
    const size_t count = reach.states.size();
    // The parents in reach cannot be used here, since their ways may pass through a Hazard.
    std::vector<uint32_t> parent(count, StateTable::kNone);
    std::vector<uint8_t> parentKey(count, 0);
    std::vector<uint8_t> seen(count, 0);
    std::vector<uint32_t> queue{0};
    seen[0] = 1;
    for (size_t head = 0; head < queue.size(); ++head) {
        const uint32_t n = queue[head];
        const SearchState from = UnpackState(reach.states.At(n));
        for (int k = 0; k < kKeyChoices; ++k) {
            SearchState next;
            const StepOutcome o = StepFrom(main, from, k, &next);
            // States are taken in order of their distance, so the first exit met ends a shortest
            // way. The exit has no state number, so the way is collected from n backward.
            if (o == StepOutcome::kExit) {
                keys->assign(1, KeysOfNumber(k));
                before->assign(1, n);
                // Both lists grow together, so that before[i] is the state in which keys[i] are
                // pressed. For a way through states 0, 4, 9 and out, before is gathered as 9 4 0
                // and reversed to 0 4 9.
                for (uint32_t m = n; parent[m] != StateTable::kNone; m = parent[m]) {
                    keys->push_back(KeysOfNumber(parentKey[m]));
                    before->push_back(parent[m]);
                }
                std::reverse(keys->begin(), keys->end());
                std::reverse(before->begin(), before->end());
                return true;
            }
            // Drops falls and also hurt updates, though the latter do lead to a stored state.
            if (o != StepOutcome::kMove) {
                continue;
            }
            // Needs no test for kNone: ExploreLevel stored the successor of every such update.
            const uint32_t m = reach.states.Find(PackState(next));
            if (!seen[m]) {
                seen[m] = 1;
                parent[m] = n;
                parentKey[m] = static_cast<uint8_t>(k);
                queue.push_back(m);
            }
        }
    }
    return false;
}

// True when some keys other than the way's in this update leave no way to the exit.
bool OneWrongKeyKills(const TileGrid& main, const ReachableStates& reach, const SearchState& from,
                      int wayKeys) {
    for (int k = 0; k < kKeyChoices; ++k) {
        if (k == wayKeys) {
            continue;
        }
        SearchState next;
        const StepOutcome o = StepFrom(main, from, k, &next);
        if (o == StepOutcome::kFellOut) {
            return true;
        }
        // Touching a Hazard is not lethal by itself; what counts is whether the state after it can
        // still exit.
        if (o != StepOutcome::kExit && !reach.canExit[reach.states.Find(PackState(next))]) {
            return true;
        }
    }
    return false;
}

// A jump started from `from` with the walking key `walk`, held until the player is on the
// ground again: true when it lands where the exit can still be reached (or at the exit).
bool JumpLands(const TileGrid& main, const ReachableStates& reach, SearchState from,
               const HeldKeys& walk) {
    HeldKeys jump = walk;
    jump.up = true;
    for (int u = 0; u < kLongestFlight; ++u) {
        SearchState next;
        // Up is held in the first update only; the rest of the flight has just the walking key.
        const StepOutcome o = StepFrom(main, from, NumberOfKeys(u == 0 ? jump : walk), &next);
        if (o == StepOutcome::kExit) {
            return true;
        }
        if (o == StepOutcome::kFellOut) {
            return false;
        }
        from = next;
        // The take-off update is not tested for the ground, so it cannot end the flight at once.
        if (u > 0 && OnTheGround(from)) {
            break;
        }
    }
    // Also reached when the flight limit runs out in the air; that state is then judged like a
    // landing. One the proof did not store counts as a failure.
    const uint32_t n = reach.states.Find(PackState(from));
    return n != StateTable::kNone && reach.canExit[n];
}

// The updates in which the jump the way starts in update i could start as well.
int TakeOffWindow(const TileGrid& main, const ReachableStates& reach,
                  const std::vector<HeldKeys>& keys, const std::vector<uint32_t>& before,
                  size_t i) {
    const HeldKeys walk = WithoutUp(keys[i]);
    // Starts with the way's own take-off. Each loop stops at its first failure, so the window is
    // one unbroken run of updates, from 1 to 91 long.
    int window = 1;
    // The test reads j before lowering it, so with i = 3 the body sees 2, 1, 0 and the unsigned
    // index is not used after it wraps.
    for (size_t j = i; j-- > 0 && i - j <= kWindowReach;) {
        const SearchState s = UnpackState(reach.states.At(before[j]));
        if (keys[j].up || s.held.up || !OnTheGround(s) ||
            !JumpLands(main, reach, s, WithoutUp(keys[j]))) {
            break;
        }
        ++window;
    }
    // Later starts are not on the way, which has jumped by then, so the player is walked on from
    // the take-off state without Up until the ground or a good landing is lost.
    SearchState s = UnpackState(reach.states.At(before[i]));
    for (int d = 1; d <= kWindowReach; ++d) {
        SearchState next;
        const StepOutcome o = StepFrom(main, s, NumberOfKeys(walk), &next);
        if (o == StepOutcome::kExit || o == StepOutcome::kFellOut || !OnTheGround(next)) {
            break;
        }
        s = next;
        if (!JumpLands(main, reach, s, walk)) {
            break;
        }
        ++window;
    }
    return window;
}

void CountHazards(const Level& level, LevelReport* report) {
    const TileLayer& main = level.Main();
    std::vector<uint8_t> seen(main.cells.size(), 0);
    auto hazard = [&](int c, int r) { return AttributeOf(main.GetTile(c, r)) == Hazard; };
    for (int r = 0; r < main.rows; ++r) {
        for (int c = 0; c < main.columns; ++c) {
            if (!hazard(c, r) || seen[static_cast<size_t>(c + r * main.columns)]) {
                continue;
            }
            ++report->hazardPlaces;
            std::vector<std::pair<int, int>> stack{{c, r}};
            // Marked when pushed, not when popped, so a tile with several hazard neighbours is
            // stacked and counted once.
            seen[static_cast<size_t>(c + r * main.columns)] = 1;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                ++report->hazardTiles;
                // Corners do not join: hazards at (3,5), (4,5) and (5,6) are 3 tiles in 2 places.
                const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
                for (const auto& n : next) {
                    if (hazard(n[0], n[1]) &&
                        !seen[static_cast<size_t>(n[0] + n[1] * main.columns)]) {
                        seen[static_cast<size_t>(n[0] + n[1] * main.columns)] = 1;
                        stack.push_back({n[0], n[1]});
                    }
                }
            }
        }
    }
}

}  // namespace

LevelReport ReportLevel(const Level& level, const ReachableStates& reach) {
    LevelReport report;
    for (int32_t code : level.spawns) {
        report.flyers += code == kSpawnFlyer ? 1 : 0;
        report.wanderers += code == kSpawnWanderer ? 1 : 0;
        report.crawlers += code == kSpawnCrawler ? 1 : 0;
    }
    CountHazards(level, &report);
    const TileGrid main = level.Main().Grid();
    std::vector<uint32_t> before;
    report.finishable = FastestWay(main, reach, &report.way, &before);
    if (!report.finishable) {
        return report;
    }
    report.fastestUpdates = static_cast<int>(report.way.size());
    bool lethalBefore = false;
    for (size_t i = 0; i < report.way.size(); ++i) {
        const SearchState from = UnpackState(reach.states.At(before[i]));
        const bool lethal = OneWrongKeyKills(main, reach, from, NumberOfKeys(report.way[i]));
        report.lethalUpdates += lethal ? 1 : 0;
        // Counts only the first update of each run: no, yes, yes, no, yes makes 3 lethal updates
        // in 2 places.
        report.lethalPlaces += lethal && !lethalBefore ? 1 : 0;
        lethalBefore = lethal;
        // Up still held from the update before does not count as a new jump.
        if (report.way[i].up && !from.held.up && OnTheGround(from)) {
            ++report.jumps;
            const int window = TakeOffWindow(main, reach, report.way, before, i);
            // A window is at least 1, so 0 can stand for "no jump yet".
            report.tightestWindow =
                report.tightestWindow == 0 ? window : std::min(report.tightestWindow, window);
        }
    }
    return report;
}

std::string ReportTable(const std::vector<std::string>& files,
                        const std::vector<LevelReport>& reports) {
    std::string out =
        "| level | fastest | jumps | lethal places (updates) | tightest take-off | Flyers | "
        "Wanderers | Crawlers | hazard places (tiles) |\n"
        "|---|---|---|---|---|---|---|---|---|\n";
    char line[256];
    int total = 0;
    for (size_t i = 0; i < reports.size(); ++i) {
        const LevelReport& r = reports[i];
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
        // name. files and reports must be in the same order.
        const std::string name = files[i].substr(files[i].find_last_of('/') + 1);
        if (!r.finishable) {
            // Such a level adds nothing to the total time.
            out += "| " + name + " | no way to the exit | | | | | | | |\n";
            continue;
        }
        total += r.fastestUpdates;
        std::snprintf(line, sizeof line,
                      "| %s | %.1f s | %d | %d (%d) | %d | %d | %d | %d | %d (%d) |\n",
                      name.c_str(), r.fastestUpdates * kSecondsPerUpdate, r.jumps, r.lethalPlaces,
                      r.lethalUpdates, r.tightestWindow, r.flyers, r.wanderers, r.crawlers,
                      r.hazardPlaces, r.hazardTiles);
        out += line;
    }
    const double seconds = total * kSecondsPerUpdate;
    // The casts cut off the fraction: 3180 updates are 95.4 s, shown as 1 min 35 s.
    std::snprintf(line, sizeof line, "| all | %.1f s (%d min %02d s) | | | | | | | |\n", seconds,
                  static_cast<int>(seconds) / 60, static_cast<int>(seconds) % 60);
    return out + line;
}
