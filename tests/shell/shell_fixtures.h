// Fixture media for the shell's headless runs: the three text tables in German and a
// small level. Pictures, modules and samples are left out: the game runs without them.
#pragma once

#include <chrono>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/fixture_levels.h"
#include "tests/support/game_run.h"
#include "tests/support/read_file.h"

enum TextTable { kLevelNames = 1, kSignTexts = 2, kLevelMusic = 4, kAllTables = 7 };

inline void WriteGermanTextTables(GameFolder& folder, int tables = kAllTables) {
    if ((tables & kLevelNames) != 0) {
        folder.WriteFile("media/txt2.txt",
                         "Die Wiese\nDer Wald\nDie H\xF6hle\nDer Berg\nDer See\n"
                         "Die Burg\nDer Sumpf\nDie W\xFCste\nDas Eis\nDas Ende\n");
    }
    if ((tables & kSignTexts) != 0) {
        folder.WriteFile("media/txt0.txt", "Vorsicht, Flieger!\n" + std::string(9, '\n'));
    }
    if ((tables & kLevelMusic) != 0) {
        folder.WriteFile("media/txt3.txt", "0\n1\n2\n3\n4\n5\n6\n0\n1\n2\n");
    }
}

// 20 x 15 cells: a floor of solid tiles on the last row, the player two cells above it
// in column 2 and, when asked for, one Flyer in the air; moreFlyers more fill rows 2,
// 4, ... from the left (each draws its direction from the random numbers when it
// spawns).
inline std::string FlyerFloorLevel(bool withFlyer, int moreFlyers = 0) {
    constexpr int kWidth = 20;
    constexpr int kHeight = 15;
    constexpr int kSolidTile = 7;
    std::vector<int> main(kWidth * kHeight, 0);
    std::vector<int> spawns(kWidth * kHeight, 0);
    for (int column = 0; column < kWidth; ++column) {
        main[column + (kHeight - 1) * kWidth] = kSolidTile;
    }
    spawns[2 + 12 * kWidth] = 1;
    if (withFlyer) {
        spawns[12 + 5 * kWidth] = 2;
    }
    for (int i = 0; i < moreFlyers; ++i) {
        spawns[(i % kWidth) + (2 + 2 * (i / kWidth)) * kWidth] = 2;
    }
    return MakeLevelFile(kWidth, kHeight, {}, main, {}, spawns);
}

inline std::string SmallLevel(int moreFlyers = 0) {
    return FlyerFloorLevel(true, moreFlyers);
}

// The floor and the player alone: nothing in it ends the play frames.
inline std::string QuietLevel() {
    return FlyerFloorLevel(false);
}

// The three tables and a first level in folder (below the run's folder), whose level
// 0 plays song: a media folder the game can start from, told apart by its music.
inline void WriteMediaInto(GameFolder& run, const std::string& folder, int song) {
    run.WriteFile(folder + "/lvl0.map", SmallLevel());
    run.WriteFile(folder + "/txt2.txt", "Die Wiese\n");
    run.WriteFile(folder + "/txt0.txt", "\n");
    run.WriteFile(folder + "/txt3.txt", std::to_string(song) + "\n");
}

// The file of the first music line that starts a song, "(none)" without one.
inline std::string FirstSong(const GameRun& run) {
    for (const nlohmann::json& line : run.Lines("music")) {
        if (line.at("op") == "play") {
            return line.at("file").get<std::string>();
        }
    }
    return "(none)";
}

// The "from -> to" pairs of the state lines, in order.
inline std::vector<std::pair<int, int>> StateChanges(const GameRun& run) {
    std::vector<std::pair<int, int>> changes;
    for (const nlohmann::json& line : run.Lines("state")) {
        changes.emplace_back(line.at("from").get<int>(), line.at("to").get<int>());
    }
    return changes;
}

// The "from -> to" pairs of a course through the given states, as StateChanges gives
// them for a run that took it.
inline std::vector<std::pair<int, int>> StateCourse(std::initializer_list<int> states) {
    std::vector<std::pair<int, int>> changes;
    for (auto at = states.begin(); at != states.end() && at + 1 != states.end(); ++at) {
        changes.emplace_back(at[0], at[1]);
    }
    return changes;
}

// Waits (up to ten seconds) until the trace of a game still running holds the text;
// only lines written at once (state, pause, screenshot) can be waited for.
inline bool WaitForTraceText(const GameFolder& folder, const std::string& text) {
    for (int i = 0; i < 1000; ++i) {
        if (ReadFile(folder.TracePath()).find(text) != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}
