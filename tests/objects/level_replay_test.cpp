// A fixture level with every creature kind, walked to its exit by an input script:
// the stomp, the creatures' paths, the camera and the background, all from the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/objects/replay.h"

namespace {

using Rows = std::vector<std::string>;

// 40 x 16: the player starts on the left, walks over a trench with a Crawler in it,
// under a room with a Wanderer and one with a Flyer, past a sign and a hazard, to
// the exit on the right.
Rows MakeTour() {
    Rows rows(16, std::string(40, '.'));
    const auto put = [&rows](int column, int row, char c) { rows[row][column] = c; };
    for (int column = 0; column < 40; ++column) {
        put(column, 0, '#');
        put(column, 14, '#');
        put(column, 15, '#');
    }
    for (int row = 0; row < 16; ++row) {
        put(0, row, '#');
        put(39, row, '#');
    }
    put(10, 14, 'C');  // the trench, three cells wide
    put(11, 14, '.');
    put(12, 14, '.');
    for (int row = 6; row <= 7; ++row) {  // the Wanderer's room
        put(14, row, '#');
        put(23, row, '#');
    }
    for (int column = 15; column <= 22; ++column) {
        put(column, 8, '#');
    }
    put(16, 6, 'W');
    for (int i = 1; i <= 10; ++i) {  // the Flyer's room: it circles along the walls
        put(25, i, '#');
        put(34, i, '#');
        put(24 + i, 1, '#');
        put(24 + i, 10, '#');
    }
    put(29, 5, 'F');
    put(1, 12, 'P');
    put(6, 12, 'S');
    put(20, 13, 'H');
    put(38, 12, 'E');
    put(38, 13, 'E');
    return rows;
}

const Rows kTour = MakeTour();

// The level after the exit: a plain room to stand in.
const Rows kAfter = {
    "####################", "#..................#", "#..................#", "#..................#",
    "#..................#", "#..................#", "#..................#", "#..................#",
    "#..................#", "#..................#", "#..................#", "#..................#",
    "#..P...............#", "#..................#", "####################",
};

int Clamp(int v, int low, int high) {
    return std::max(low, std::min(v, high));
}

TEST(LevelReplay, EveryCreatureKindOnTheWayToTheExit) {
    GameFolder folder;
    // A few pictures to look at: play frame f is shown by flip 4 + f (title, attract,
    // two intro flips before play).
    const int shotFrames[] = {45, 61, 84, 90, 215, 290};
    GameLaunch launch;
    for (int f : shotFrames) {
        launch.args.push_back("--shot");
        launch.args.push_back(std::to_string(4 + f) + ":" + folder.Path() + "/play" +
                              std::to_string(f) + ".png");
    }
    launch.seed = 3;
    const Replay replay = PlayLevels(folder, {kTour, kAfter}, {{5, "right", true}},
                                     StopAfterUpdates(kFirstPlayUpdate + 340), launch);
    EXPECT_EQ(replay.run.exitCode, 3) << replay.run.errorText;

    const int exit =
        replay.FindFrame(0, [](const nlohmann::json& l) { return l["result"].get<int>() == 5; });
    ASSERT_GT(exit, 0) << "the walk reaches the exit";
    EXPECT_EQ(replay.frames[exit]["level"].get<int>(), 1);
    EXPECT_EQ(replay.frames[exit]["player"]["dead"].get<int>(), 0);
    // The exit column starts at 1216: found when the right edge reaches it.
    EXPECT_EQ(replay.PlayerValue(exit, "x") - replay.PlayerValue(exit, "vx") + 32, 1216);

    // The Crawler shuttles in its trench until the player falls onto it.
    const int stomp =
        replay.FindFrame(0, [](const nlohmann::json& l) { return l["crawlers"].empty(); });
    ASSERT_GT(stomp, 0);
    for (int f = 0; f < stomp; ++f) {
        const nlohmann::json& c = replay.frames[f]["crawlers"][0];
        EXPECT_GE(c[1].get<int>(), 320) << f;
        EXPECT_LE(c[1].get<int>(), 352) << f;
        EXPECT_EQ(c[2].get<int>(), 448) << f;
    }
    EXPECT_EQ(replay.PlayerValue(stomp, "vy"), -11);
    EXPECT_EQ(replay.frames[stomp]["debris"].size(), 10u);
    EXPECT_GT(replay.frames[stomp + 1]["particles"].get<int>(), 0) << "the pieces shed sparks";

    // Every play line carries the fields a run is checked by from outside.
    for (const char* field :
         {"update", "frame", "level", "result", "player", "camera", "background", "sign",
          "crawlers", "wanderers", "flyers", "debris", "particles"}) {
        EXPECT_TRUE(replay.frames[stomp].contains(field)) << field;
    }
    for (const char* field : {"x", "y", "vx", "vy", "state", "facing", "lives", "dead",
                              "protection", "deathTimer", "visible", "frame"}) {
        EXPECT_TRUE(replay.Player(stomp).contains(field)) << field;
    }
    EXPECT_EQ(replay.frames[0]["wanderers"][0].size(), 7u);
    EXPECT_EQ(replay.frames[0]["flyers"][0].size(), 5u);
    EXPECT_EQ(replay.frames[0]["crawlers"][0].size(), 4u);
    EXPECT_EQ(replay.frames[stomp]["debris"][0].size(), 6u);
    EXPECT_EQ(replay.frames[stomp]["debris"][0][5].get<int>(), 149) << "life after one update";

    int signFrames = 0;
    int32_t lastBackground = replay.frames[0]["background"].get<int>();
    int32_t lastCameraX = replay.frames[0]["camera"][0].get<int>();
    for (int f = 0; f <= exit; ++f) {
        const nlohmann::json& line = replay.frames[f];
        const nlohmann::json& player = line["player"];
        // The camera follows the position before the move, clamped to the level.
        const int x = player["x"].get<int>() - player["vx"].get<int>();
        const int y = player["y"].get<int>() - player["vy"].get<int>();
        if (f > 0) {
            EXPECT_EQ(line["camera"][0].get<int>(), Clamp(x - 336, 0, 640)) << f;
            EXPECT_EQ(line["camera"][1].get<int>(), Clamp(y - 264, 0, 32)) << f;
        }
        // The background slides 2 pixels against each sideways move of the camera.
        const int cameraX = line["camera"][0].get<int>();
        const int background = line["background"].get<int>();
        const int step = cameraX > lastCameraX ? -2 : (cameraX < lastCameraX ? 2 : 0);
        if (f > 0) {
            EXPECT_EQ((background - lastBackground + 640) % 640, (step + 640) % 640) << f;
        }
        lastBackground = background;
        lastCameraX = cameraX;
        signFrames += line["sign"].get<int>();

        // The Flyer and the Wanderer stay in their rooms.
        ASSERT_EQ(line["flyers"].size(), 1u) << f;
        const nlohmann::json& flyer = line["flyers"][0];
        EXPECT_GE(flyer[1].get<int>(), 832) << f;
        EXPECT_LE(flyer[1].get<int>(), 1056) << f;
        EXPECT_GE(flyer[2].get<int>(), 64) << f;
        EXPECT_LE(flyer[2].get<int>(), 288) << f;
        EXPECT_EQ(std::abs(flyer[3].get<int>()) + std::abs(flyer[4].get<int>()), 8) << f;
        ASSERT_EQ(line["wanderers"].size(), 1u) << f;
        const nlohmann::json& wanderer = line["wanderers"][0];
        EXPECT_GE(wanderer[1].get<int>(), 476) << f;
        EXPECT_LE(wanderer[1].get<int>(), 708) << f;
        EXPECT_EQ(wanderer[2].get<int>(), 192) << f;
        // Its decision timer counts down by one; a new decision sets 15 to 30, and
        // only a decision changes whether it walks.
        const int timer = wanderer[6].get<int>();
        if (f == 0) {
            EXPECT_GE(timer, 15) << "a fresh element decides in its first update";
        } else {
            const nlohmann::json& before = replay.frames[f - 1]["wanderers"][0];
            const int timerBefore = before[6].get<int>();
            if (timerBefore == 1) {
                EXPECT_GE(timer, 15) << f;
                EXPECT_LE(timer, 30) << f;
            } else {
                EXPECT_EQ(timer, timerBefore - 1) << f;
                EXPECT_EQ(wanderer[5], before[5]) << f;
            }
        }
    }
    for (int f = 1; f < stomp; ++f) {
        const int dx = replay.frames[f]["crawlers"][0][1].get<int>() -
                       replay.frames[f - 1]["crawlers"][0][1].get<int>();
        EXPECT_EQ(std::abs(dx), 2) << f;
    }
    EXPECT_GT(signFrames, 0) << "the sign is passed";
    EXPECT_EQ(replay.PlayerValue(exit, "lives"), 2) << "the hazard cost a life";
    EXPECT_EQ(replay.frames[exit]["camera"][0].get<int>(), 640);

    if (std::getenv("BRUMBIX_KEEP_RUNS") != nullptr) {
        std::printf("shots in %s\n", folder.Path().c_str());
    }
    for (int f : shotFrames) {
        EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/play" + std::to_string(f) + ".png"))
            << f;
    }
}

}  // namespace
