// Plays the real game headless with the committed input scripts: every level on its own
// from the command line, and the whole game from the title screen with one death.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/support/game_states.h"
#include "tests/support/read_file.h"

namespace {

std::string ReadScript(const std::string& name) {
    return ReadFile(std::string(SCRIPTS_DIR) + "/" + name);
}

// The level of every entry into the level intro, in order.
std::vector<int> IntroLevels(const GameRun& run) {
    std::vector<int> levels;
    for (const nlohmann::json& line : run.Lines("state")) {
        if (line["to"] == kStateLevelIntro) {
            levels.push_back(line["level"].get<int>());
        }
    }
    return levels;
}

int Deaths(const GameRun& run) {
    int deaths = 0;
    bool wasDead = false;
    for (const nlohmann::json& line : run.Lines("play")) {
        const bool dead = line["player"]["dead"] == 1;
        deaths += dead && !wasDead ? 1 : 0;
        wasDead = dead;
    }
    return deaths;
}

// Creatures the player burst by falling onto them, per kind (crawlers, wanderers, flyers):
// a creature leaves its list in a play frame in which the player bounced (vy -12, so -11
// after the frame's gravity) and the burst's sound was followed by the jump sound.
std::array<int, 3> Stomps(const GameRun& run) {
    static const char* const kKinds[3] = {"crawlers", "wanderers", "flyers"};
    std::map<int, std::vector<std::string>> sounds;
    for (const nlohmann::json& line : run.Lines("sound")) {
        sounds[line["update"].get<int>()].push_back(line["file"].get<std::string>());
    }
    std::array<int, 3> stomps = {0, 0, 0};
    const nlohmann::json* previous = nullptr;
    for (const nlohmann::json& line : run.trace) {
        if (line["t"] == "state" && line["to"] == kStateLevelIntro) {
            previous = nullptr;  // the next level starts with creatures of its own
        }
        if (line["t"] != "play") {
            continue;
        }
        for (int k = 0; previous != nullptr && k < 3; ++k) {
            std::set<int> now;
            for (const nlohmann::json& c : line[kKinds[k]]) {
                now.insert(c[0].get<int>());
            }
            for (const nlohmann::json& c : (*previous)[kKinds[k]]) {
                if (now.count(c[0].get<int>()) != 0) {
                    continue;
                }
                const std::vector<std::string>& heard = sounds[line["update"].get<int>()];
                const bool burstThenJump = heard.size() >= 2 && heard[0] == "media/snd2.wav" &&
                                           heard[1] == "media/snd1.wav";
                EXPECT_TRUE(burstThenJump && line["player"]["vy"] == -11 &&
                            line["player"]["dead"] == 0)
                    << kKinds[k] << " element " << c[0] << " left play in update " << line["update"]
                    << " without a stomp";
                ++stomps[k];
            }
        }
        previous = &line;
    }
    return stomps;
}

// Lives lost to creatures or hazards on the way (a death by falling out costs none).
int Hurts(const GameRun& run) {
    int hurts = 0;
    const std::vector<nlohmann::json> plays = run.Lines("play");
    for (size_t i = 1; i < plays.size(); ++i) {
        const int before = plays[i - 1]["player"]["lives"].get<int>();
        const int after = plays[i]["player"]["lives"].get<int>();
        hurts += after < before ? before - after : 0;
    }
    return hurts;
}

// The levels in which the player touched a sign post, so the sign's text was shown.
std::set<int> SignsRead(const GameRun& run) {
    std::set<int> levels;
    for (const nlohmann::json& line : run.Lines("play")) {
        if (line["sign"] == 1) {
            levels.insert(line["level"].get<int>());
        }
    }
    return levels;
}

// The creatures each level's script stomps on its way (crawlers, wanderers, flyers); the
// levels without any keep clear of every creature.
const std::array<int, 3> kStompsOnTheWay[10] = {{0, 0, 0}, {5, 0, 0}, {0, 0, 0}, {0, 0, 0},
                                                {4, 0, 0}, {0, 0, 0}, {0, 0, 0}, {9, 0, 0},
                                                {6, 1, 0}, {3, 2, 0}};

class LevelPlaythrough : public ::testing::TestWithParam<int> {};

TEST_P(LevelPlaythrough, ScriptFinishesTheLevel) {
    const int level = GetParam();
    GameFolder folder;
    folder.CopyBuiltMedia();
    const GameRun run = RunGame(
        folder, {ReadScript("lvl" + std::to_string(level) + ".input"), {std::to_string(level)}});
    EXPECT_EQ(run.exitCode, 0) << run.errorText;
    const std::vector<int> expected = {level, level + 1};
    EXPECT_EQ(IntroLevels(run), expected);
    EXPECT_EQ(Deaths(run), 0);
    EXPECT_EQ(Hurts(run), 0);
    EXPECT_EQ(Stomps(run), kStompsOnTheWay[level]);
    EXPECT_EQ(SignsRead(run).count(level), 1u) << "the way passes no sign post";
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelPlaythrough, ::testing::Range(0, 10));

double Luminance(const uint8_t* rgb) {
    auto channel = [](uint8_t v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(rgb[0]) + 0.7152 * channel(rgb[1]) + 0.0722 * channel(rgb[2]);
}

// The contrast of the sign's blue text against what stands behind it: every pixel in
// the box of each of the text's two lines that is not the text, the darkest tenth's.
// 0 when the picture shows no text.
double SignTextContrast(const std::string& bmp) {
    SDL_Surface* raw = SDL_LoadBMP(bmp.c_str());
    if (raw == nullptr) {
        ADD_FAILURE() << bmp << ": " << SDL_GetError();
        return 0;
    }
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(raw);
    auto at = [&](int x, int y) {
        return static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 3;
    };
    auto isText = [&](int x, int y) {
        const uint8_t* p = at(x, y);
        return p[0] == 0 && p[1] == 0 && p[2] == 255;
    };
    const double blue = 0.0722;
    std::vector<double> contrast;
    // The title line from y 128, the text from y 160 (the play frame draws them there).
    for (const int lineTop : {128, 160}) {
        int left = shot->w, right = -1, top = shot->h, bottom = -1;
        for (int y = lineTop; y < lineTop + 24; ++y) {
            for (int x = 0; x < shot->w; ++x) {
                if (isText(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                if (!isText(x, y)) {
                    contrast.push_back((Luminance(at(x, y)) + 0.05) / (blue + 0.05));
                }
            }
        }
    }
    SDL_FreeSurface(shot);
    if (contrast.empty()) {
        return 0;
    }
    std::sort(contrast.begin(), contrast.end());
    return contrast[contrast.size() / 10];
}

// Every sign stands beside the player's start, so its text shows in the first play frame
// and for as long as the player stands there; it reads at 4.5 : 1 or better even on the
// darkest tenth of what lies behind it (the meadow's sky, the ice world's, or the notice
// board where the walls are dark).
TEST(SignText, ShowsFromTheStartAndReadsOnEveryLevel) {
    GameFolder folder;
    folder.CopyBuiltMedia();
    // The level scripts show the title (one flip), the attract screen (15) and the intro
    // (8) before play: flip 24 is the first play frame.
    constexpr int kFirstPlayFlip = 24;
    for (int level = 0; level < 10; ++level) {
        const std::string shot = folder.Path() + "/sign" + std::to_string(level) + ".bmp";
        const GameRun run = RunGame(folder, {ReadScript("lvl" + std::to_string(level) + ".input"),
                                             {std::to_string(level), "--shot",
                                              std::to_string(kFirstPlayFlip) + ":" + shot}});
        ASSERT_EQ(run.exitCode, 0) << run.errorText;
        const std::vector<nlohmann::json> plays = run.Lines("play");
        ASSERT_FALSE(plays.empty());
        EXPECT_EQ(plays[0]["sign"], 1) << "level " << level;
        EXPECT_GE(SignTextContrast(shot), 4.5) << "level " << level;
    }
}

// The hand-made scripts stomp creatures that cannot leave their pits and cross Flyer
// loops between the Flyers whichever way each starts, so any seed plays them the same.
class HandMadeLevelScript : public ::testing::TestWithParam<int> {};

TEST_P(HandMadeLevelScript, PlaysTheSameWithOtherRandomNumbers) {
    const int level = GetParam();
    GameFolder folder;
    folder.CopyBuiltMedia();
    for (unsigned seed : {2u, 3u, 5u}) {
        GameLaunch launch;
        launch.script = ReadScript("lvl" + std::to_string(level) + ".input");
        launch.args = {std::to_string(level)};
        launch.seed = seed;
        const GameRun run = RunGame(folder, launch);
        EXPECT_EQ(run.exitCode, 0) << "seed " << seed << ": " << run.errorText;
        const std::vector<int> expected = {level, level + 1};
        EXPECT_EQ(IntroLevels(run), expected) << "seed " << seed;
        EXPECT_EQ(Hurts(run), 0) << "seed " << seed;
        EXPECT_EQ(Stomps(run), kStompsOnTheWay[level]) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(StompsAndFlyerLoops, HandMadeLevelScript,
                         ::testing::Values(1, 2, 3, 4, 6, 7, 8, 9));

TEST(GamePlaythrough, PlaysAllTenLevelsWithOneRestart) {
    GameFolder folder;
    folder.CopyBuiltMedia();
    const GameRun run = RunGame(folder, {ReadScript("game.input")});
    EXPECT_EQ(run.exitCode, 0) << run.errorText;
    // Level 3 is entered twice: the player falls out of it once and it starts again.
    const std::vector<int> expected = {0, 1, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(IntroLevels(run), expected);
    EXPECT_EQ(Deaths(run), 1);
    EXPECT_EQ(Hurts(run), 0);
    std::array<int, 3> stomps = {0, 0, 0};
    for (const std::array<int, 3>& level : kStompsOnTheWay) {
        for (int k = 0; k < 3; ++k) {
            stomps[k] += level[k];
        }
    }
    EXPECT_EQ(Stomps(run), stomps);
    const std::set<int> everySign = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(SignsRead(run), everySign);
    const std::vector<nlohmann::json> exits = run.Lines("exit");
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0]["code"], 0);
}

}  // namespace
