// Replays of the real game on fixture levels: an input script given per play frame,
// the trace read back as one record per play frame with the sounds of that frame.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/fixture_levels.h"
#include "tests/support/game_run.h"
#include "tests/support/script_to_play.h"

// A key change first seen by the given play frame of the first level played.
struct KeyChange {
    int frame;
    const char* key;  // "left", "right", "up", "escape", or "focus"
    bool down;        // for "focus": true when the focus comes back
};

// The script gets through the title (Enter pressed and let go), the attract screen
// (Escape) and the first intro (Enter), and keeps Enter held from then on, so that
// every later intro goes straight on to play (kToPlayHoldingEnter). Play frame 0 then
// reads input update kFirstPlayUpdate.
constexpr int kFirstPlayUpdate = 7;

struct Replay {
    GameRun run;
    std::vector<nlohmann::json> frames;                    // the play lines, by play frame
    std::map<int64_t, std::vector<std::string>> soundsAt;  // sample files by "update"

    const nlohmann::json& Player(int frame) const { return frames.at(frame)["player"]; }
    int PlayerValue(int frame, const char* field) const {
        return frames.at(frame)["player"][field].get<int>();
    }
    std::vector<std::string> Sounds(int frame) const {
        const auto found = soundsAt.find(frames.at(frame)["update"].get<int64_t>());
        return found == soundsAt.end() ? std::vector<std::string>{} : found->second;
    }
    // The sounds of a frame without the clinks of bouncing debris.
    std::vector<std::string> SoundsWithoutClinks(int frame) const {
        std::vector<std::string> sounds;
        for (const std::string& s : Sounds(frame)) {
            if (s != "media/snd3.wav" && s != "media/snd4.wav" && s != "media/snd5.wav") {
                sounds.push_back(s);
            }
        }
        return sounds;
    }
    // The first play frame at or after from for which test holds; -1 when none.
    template <typename Test>
    int FindFrame(int from, Test test) const {
        for (int f = from; f < static_cast<int>(frames.size()); ++f) {
            if (test(frames[f])) {
                return f;
            }
        }
        return -1;
    }
};

inline std::string ReplayScript(const std::vector<KeyChange>& keys, int escapeFrame) {
    std::vector<ScriptLine> lines;
    for (const KeyChange& k : keys) {
        const std::string change = std::string(k.key) == "focus"
                                       ? (k.down ? "focus gained" : "focus lost")
                                       : std::string(k.key) + (k.down ? " down" : " up");
        lines.push_back({kFirstPlayUpdate + k.frame, change});
    }
    if (escapeFrame >= 0) {
        lines.push_back({kFirstPlayUpdate + escapeFrame, "escape down"});
    }
    return ScriptToPlay(kToPlayHoldingEnter, lines);
}

// How a replay ends: Escape pressed at a play frame of the first level played, or
// the run stopped at an update limit (exit code 3).
struct ReplayEnd {
    int escapeFrame;
    int maxUpdates;
};
inline ReplayEnd EscapeAt(int frame) {
    return {frame, 0};
}
inline ReplayEnd StopAfterUpdates(int updates) {
    return {-1, updates};
}

// Plays the fixture levels (level 0 first; the other level files repeat level 0
// unless given) with the built media until the end; launch gives further arguments
// and the seed, its script is the replay's own.
inline Replay PlayLevels(GameFolder& folder, const std::vector<std::vector<std::string>>& levels,
                         const std::vector<KeyChange>& keys, const ReplayEnd& end,
                         GameLaunch launch = {}) {
    folder.CopyBuiltMedia();
    for (int i = 0; i < 10; ++i) {
        folder.WriteFile("media/lvl" + std::to_string(i) + ".map",
                         TextLevelFile(levels[static_cast<size_t>(i) < levels.size() ? i : 0]));
    }
    if (end.maxUpdates > 0) {
        launch.args.insert(launch.args.end(), {"--max-updates", std::to_string(end.maxUpdates)});
    }
    launch.script = ReplayScript(keys, end.escapeFrame);
    Replay replay;
    replay.run = RunGame(folder, launch);
    for (const nlohmann::json& line : replay.run.trace) {
        const std::string type = line.value("t", std::string());
        if (type == "play") {
            replay.frames.push_back(line);
        } else if (type == "sound") {
            replay.soundsAt[line["update"].get<int64_t>()].push_back(
                line["file"].get<std::string>());
        }
    }
    EXPECT_FALSE(replay.frames.empty()) << replay.run.errorText;
    if (!replay.frames.empty()) {
        EXPECT_EQ(replay.frames[0]["update"].get<int>(), kFirstPlayUpdate + 1)
            << "the script's prefix no longer reaches play at the expected update";
    }
    return replay;
}
