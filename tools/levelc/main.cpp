// levelc: compiles Tiled maps to the game's level files and back, proves levels can be
// finished, and writes input scripts that play them.
//
//   levelc IN.tmx OUT.map            compile
//   levelc IN.map OUT.tmx [--tilesets DIR]   decompile (DIR: where the .tsx files are,
//                                    as the written map should refer to them; default .)
//   levelc --check LEVEL...          limits, spawn cells, a way from spawn to exit, and no
//                                    trap: every state a player can reach can still reach
//                                    the exit or die
//   levelc --report LEVEL...         per level the fastest way's time, jumps, lethal places
//                                    and tightest take-off, the creatures and hazards
//   levelc --path LEVEL              the way found, one line per update
//   levelc --play OUT [--from N] [--die K] [--script I FILE]... LEVEL...
//                                    input script that plays LEVEL... as levels N, N+1, ...
//                                    keeping clear of creatures, dying once in level K;
//                                    level I is played with the keys of the hand-made
//                                    script FILE instead
#include <cstdio>
#include <cstring>
#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/levelc/creature_zones.h"
#include "tools/levelc/input_file.h"
#include "tools/levelc/input_script.h"
#include "tools/levelc/level_proof.h"
#include "tools/levelc/level_report.h"
#include "tools/levelc/level_rules.h"
#include "tools/levelc/map_file.h"
#include "tools/levelc/reach.h"
#include "tools/levelc/spawn_check.h"
#include "tools/levelc/tmx_file.h"

namespace {

bool EndsWith(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// A failure that names the file it is about.
struct FileError : std::runtime_error {
    FileError(const std::string& file, const std::string& reason)
        : std::runtime_error(file + ": " + reason) {}
};

// The reason of a failure as a user reads it ("std::bad_alloc" says nothing to most).
std::string ReasonOf(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) {
        return "not enough memory for this level (" + std::string(e.what()) + ")";
    }
    return e.what();
}

// Runs work on file; whatever fails in it is reported with the file's name.
template <typename Work>
auto ForFile(const std::string& file, Work work) -> decltype(work()) {
    try {
        return work();
    } catch (const FileError&) {
        throw;
    } catch (const std::exception& e) {
        throw FileError(file, ReasonOf(e));
    }
}

Level LoadAny(const std::string& path) {
    return ForFile(path, [&] {
        Level level = EndsWith(path, ".tmx")
                          ? ReadTmx(path)
                          : ParseMap(ReadInputFile(path, kMaxLevelFileBytes, "a level file"));
        CheckLevelRules(level);
        return level;
    });
}

// A level index or count given to an option.
int OptionNumber(const std::string& option, const std::string& value) {
    char* end = nullptr;
    const long number = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || number < -1000000 || number > 1000000) {
        throw std::runtime_error(option + " needs a number, not '" + value + "'");
    }
    return static_cast<int>(number);
}

// Where the trap is and how to get there, for the designer to replay (the keys as a plan
// of design/handmade.py).
std::string TrapText(const Trap& trap) {
    const PlayerState& p = trap.state.player;
    const int column = (p.x + kPlayerWidth / 2) / kCellSize;
    const int row = (p.y + kPlayerHeight - 1) / kCellSize;
    return "a trap: a player at x " + std::to_string(p.x) + ", y " + std::to_string(p.y) +
           " (feet in column " + std::to_string(column) + ", row " + std::to_string(row) +
           ") can neither reach the exit nor die; " + std::to_string(trap.states) +
           " such states, the first after " + std::to_string(trap.keys.size()) +
           " updates of the keys " + PlanOf(trap.keys);
}

int Check(const std::vector<std::string>& files) {
    int failures = 0;
    for (const std::string& file : files) {
        try {
            ForFile(file, [&] {
                const Level level = LoadAny(file);
                const std::vector<std::string> problems = CheckSpawnCells(level);
                for (const std::string& p : problems) {
                    std::fprintf(stderr, "levelc: %s: %s\n", file.c_str(), p.c_str());
                }
                const SearchResult found = SearchLevel(level, SearchGoal::kExit, nullptr);
                if (!found.found) {
                    throw FileError(file, found.failure);
                }
                if (!problems.empty()) {
                    throw FileError(file, "misplaced spawns");
                }
                const ReachableStates reach = ExploreLevel(level);
                const Trap trap = FindTrap(reach);
                if (trap.found) {
                    throw FileError(file, TrapText(trap));
                }
                std::printf(
                    "%s: %d x %d cells, exit reached in %zu updates; %zu reachable states, "
                    "each with a way to the exit or a death\n",
                    file.c_str(), level.width, level.height, found.keys.size(),
                    reach.states.size());
            });
        } catch (const std::exception& e) {
            std::fprintf(stderr, "levelc: %s\n", e.what());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

int Report(const std::vector<std::string>& files) {
    std::vector<LevelReport> reports;
    for (const std::string& file : files) {
        ForFile(file, [&] {
            const Level level = LoadAny(file);
            reports.push_back(ReportLevel(level, ExploreLevel(level)));
        });
    }
    std::printf("%s", ReportTable(files, reports).c_str());
    return 0;
}

// Where a failed search got to: 'o' marks cells the player's top-left corner reached.
void PrintReached(const Level& level, const SearchResult& found) {
    for (int r = 0; r < level.height; ++r) {
        std::string line;
        for (int c = 0; c < level.width; ++c) {
            const TileAttribute a = AttributeOf(level.Main().GetTile(c, r));
            const char* kMarks = ".#EX!";
            line += found.visitedCells[static_cast<size_t>(r) * level.width + c] ? 'o' : kMarks[a];
        }
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

int Path(const std::string& file) {
    return ForFile(file, [&] {
        const Level level = LoadAny(file);
        const CreatureZones zones(level);
        const SearchResult found = SearchLevel(level, SearchGoal::kExit, &zones);
        if (!found.found) {
            PrintReached(level, found);
            throw FileError(file, found.failure);
        }
        std::printf("# frame keys x y vx vy motion (after the frame)\n");
        for (size_t f = 0; f < found.keys.size(); ++f) {
            const HeldKeys& k = found.keys[f];
            const PlayerState& s = found.states[f];
            std::printf("%zu %c%c%c %d %d %d %d %d\n", f, k.left ? 'L' : '-', k.right ? 'R' : '-',
                        k.up ? 'U' : '-', s.x, s.y, s.vx, s.vy, s.motion);
        }
        return 0;
    });
}

int Play(const std::vector<std::string>& args) {
    std::string out;
    int from = 0;
    int die = -1;
    std::map<int, std::string> handMade;  // level index -> script with its keys
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--from" && i + 1 < args.size()) {
            from = OptionNumber("--from", args[++i]);
        } else if (args[i] == "--script" && i + 2 < args.size()) {
            const int index = OptionNumber("--script", args[i + 1]);
            handMade[index] = args[i + 2];
            i += 2;
        } else if (args[i] == "--die" && i + 1 < args.size()) {
            die = OptionNumber("--die", args[++i]);
        } else if (out.empty()) {
            out = args[i];
        } else {
            files.push_back(args[i]);
        }
    }
    if (out.empty() || files.empty()) {
        throw std::runtime_error("--play needs an output file and at least one level");
    }
    std::vector<LevelPlan> plans;
    for (size_t i = 0; i < files.size(); ++i) {
        ForFile(files[i], [&] {
            const Level level = LoadAny(files[i]);
            const CreatureZones zones(level);
            for (const std::string& e : zones.escaped()) {
                std::fprintf(stderr, "levelc: %s: warning: %s\n", files[i].c_str(), e.c_str());
            }
            LevelPlan plan;
            plan.levelIndex = from + static_cast<int>(i);
            if (plan.levelIndex == die) {
                const SearchResult death = SearchLevel(level, SearchGoal::kFallOut, &zones);
                if (!death.found) {
                    throw FileError(files[i], death.failure);
                }
                plan.death = death.keys;
            }
            const auto script = handMade.find(plan.levelIndex);
            if (script != handMade.end()) {
                try {
                    plan.finish = ReadFinishKeys(
                        ReadInputFile(script->second, kMaxScriptBytes, "an input script"),
                        plan.levelIndex);
                    plan.keysFrom = script->second.substr(script->second.find_last_of('/') + 1);
                } catch (const std::exception& e) {
                    throw FileError(script->second, ReasonOf(e));
                }
            } else {
                const SearchResult found = SearchLevel(level, SearchGoal::kExit, &zones);
                if (!found.found) {
                    throw FileError(files[i], found.failure);
                }
                plan.finish = found.keys;
            }
            plans.push_back(plan);
        });
    }
    try {
        WriteFileBytes(out, WritePlaythroughScript(plans));
    } catch (const std::exception& e) {
        throw FileError(out, ReasonOf(e));
    }
    return 0;
}

int Convert(const std::string& in, const std::string& out, const std::string& tilesets) {
    const Level level = LoadAny(in);
    try {
        if (EndsWith(out, ".tmx")) {
            WriteTmx(level, out, tilesets);
        } else {
            WriteFileBytes(out, WriteMap(level));
        }
    } catch (const std::exception& e) {
        throw FileError(out, ReasonOf(e));
    }
    return 0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: levelc IN.tmx OUT.map | IN.map OUT.tmx [--tilesets DIR]\n"
                 "       levelc --check LEVEL...\n"
                 "       levelc --report LEVEL...\n"
                 "       levelc --path LEVEL\n"
                 "       levelc --play OUT [--from N] [--die K] [--script I FILE]... LEVEL...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.empty()) {
            return Usage();
        }
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        if (args[0] == "--check" && !rest.empty()) {
            return Check(rest);
        }
        if (args[0] == "--report" && !rest.empty()) {
            return Report(rest);
        }
        if (args[0] == "--path" && rest.size() == 1) {
            return Path(rest[0]);
        }
        if (args[0] == "--play") {
            return Play(rest);
        }
        if (args.size() == 2) {
            return Convert(args[0], args[1], ".");
        }
        if (args.size() == 4 && args[2] == "--tilesets") {
            return Convert(args[0], args[1], args[3]);
        }
        return Usage();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelc: %s\n", e.what());
        return 1;
    }
}
