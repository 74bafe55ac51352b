// Game controllers in headless runs of the real game: SDL's virtual joystick is plugged
// in, pressed and pulled out by input update (BRUMBIX_TEST_PAD), and the game meets it
// through SDL's device events and controller state as it would a real pad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/shell_fixtures.h"
#include "tests/support/game_states.h"
#include "tests/support/read_file.h"

namespace {

// Plugged in on the title screen; Start leaves the title, Back the attract screen, A
// the intro. In play the D-pad walks right and A jumps; pulling the pad out lets go
// of Right; a second pad plugged in ends the game with Back.
constexpr char kPadScript[] =
    "3 attach\n"
    "6 start down\n"
    "9 start up\n"
    "14 back down\n"
    "16 back up\n"
    "20 a down\n"
    "22 a up\n"
    "30 dpright down\n"
    "40 a down\n"
    "42 a up\n"
    "60 detach\n"
    "70 attach\n"
    "75 back down\n";

void WritePadFolder(GameFolder& folder, const std::string& padScript) {
    WriteGermanTextTables(folder);
    folder.WriteFile("media/lvl0.map", QuietLevel());
    folder.WriteFile("pad.txt", padScript);
}

std::vector<std::string> PadEnv(const GameFolder& folder) {
    return {"BRUMBIX_TEST_PAD=" + folder.Path() + "/pad.txt"};
}

// The play line written after the given update count.
nlohmann::json PlayAt(const GameRun& run, int update) {
    for (const nlohmann::json& line : run.Lines("play")) {
        if (line.at("update") == update) {
            return line;
        }
    }
    ADD_FAILURE() << "no play line at update " << update;
    return nlohmann::json::object();
}

TEST(ControllerRun, APadPluggedInLaterPlaysEveryScreen) {
    GameFolder folder;
    WritePadFolder(folder, kPadScript);
    GameLaunch launch;
    launch.env = PadEnv(folder);
    const GameRun run = RunGame(folder, launch);
    EXPECT_EQ(run.exitCode, 0) << run.errorText;
    EXPECT_EQ(StateChanges(run),
              StateCourse({kStateStartup, kStateTitle, kStateAttract, kStateLevelIntro, kStatePlay,
                           kStateShutdown, kStateQuit}));
    // A change at update index i is seen by the update that makes the count i + 1:
    // Start let go at 9, Back at 14, A at 20, Back of the second pad at 75.
    std::vector<int> updates;
    for (const nlohmann::json& line : run.Lines("state")) {
        updates.push_back(line.at("update").get<int>());
    }
    EXPECT_EQ(updates, (std::vector<int>{1, 10, 15, 21, 76, 77}));

    // Held from the intro, A reads held in play and does not jump; the D-pad walks.
    EXPECT_EQ(PlayAt(run, 30).at("player").at("vx"), 0);
    const int walkSpeed = PlayAt(run, 31).at("player").at("vx").get<int>();
    EXPECT_GT(walkSpeed, 0);
    // The fresh A press in play jumps: the jump sample, and the player rises.
    std::vector<int> jumps;
    for (const nlohmann::json& line : run.Lines("sound")) {
        if (line.at("file") == "media/snd1.wav") {
            jumps.push_back(line.at("update").get<int>());
        }
    }
    EXPECT_EQ(jumps, (std::vector<int>{41}));
    EXPECT_LT(PlayAt(run, 41).at("player").at("vy").get<int>(), 0);
    EXPECT_LT(PlayAt(run, 43).at("player").at("y").get<int>(),
              PlayAt(run, 40).at("player").at("y").get<int>());
    EXPECT_EQ(PlayAt(run, 60).at("player").at("vx"), walkSpeed);
    // Pulled out, the pad lets go of Right: the walk stops and stays stopped.
    for (int update = 61; update <= 76; ++update) {
        EXPECT_EQ(PlayAt(run, update).at("player").at("vx"), 0) << update;
    }
}

// With an input script the pad is not read at all; --record writes what the pad did,
// and that record replays the same game.
TEST(ControllerRun, InputScriptReplacesThePadAndRecordKeepsIt) {
    GameFolder folder;
    WritePadFolder(folder, kPadScript);
    GameLaunch scriptedLaunch;
    scriptedLaunch.script = "# no keys\n";
    scriptedLaunch.args = {"--max-updates", "100"};
    scriptedLaunch.env = PadEnv(folder);
    const GameRun scripted = RunGame(folder, scriptedLaunch);
    EXPECT_EQ(scripted.exitCode, 3) << scripted.errorText;
    EXPECT_EQ(StateChanges(scripted), StateCourse({kStateStartup, kStateTitle}));

    const std::string record = folder.Path() + "/record.txt";
    GameLaunch playedLaunch;
    playedLaunch.args = {"--record", record};
    playedLaunch.env = PadEnv(folder);
    const GameRun played = RunGame(folder, playedLaunch);
    EXPECT_EQ(played.exitCode, 0) << played.errorText;
    const std::string text = ReadFile(record);
    EXPECT_NE(text.find("6 enter down\n"), std::string::npos) << text;
    EXPECT_NE(text.find("40 enter down\n40 up down\n"), std::string::npos) << text;
    EXPECT_NE(text.find("60 right up\n"), std::string::npos) << text;

    const GameRun replayed = RunGame(folder, {text});
    EXPECT_EQ(replayed.exitCode, 0) << replayed.errorText;
    EXPECT_EQ(replayed.trace, played.trace);
}

// A pad's Start pauses play, and its A (the pad's Enter) resumes; live play in a
// headless run has the focus all along.
TEST(ControllerRun, StartPausesPlayAndAResumes) {
    GameFolder folder;
    WritePadFolder(folder,
                   "3 attach\n6 start down\n9 start up\n14 back down\n16 back up\n"
                   "20 a down\n22 a up\n30 start down\n32 start up\n40 a down\n"
                   "42 a up\n50 back down\n");
    GameLaunch launch;
    launch.env = PadEnv(folder);
    const GameRun run = RunGame(folder, launch);
    EXPECT_EQ(run.exitCode, 0) << run.errorText;
    const std::vector<nlohmann::json> pauses = run.Lines("pause");
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_EQ(pauses[0],
              nlohmann::json::parse(R"({"t":"pause","update":31,"on":true,"why":"key"})"));
    EXPECT_EQ(pauses[1],
              nlohmann::json::parse(R"({"t":"pause","update":41,"on":false,"why":"key"})"));
    for (const nlohmann::json& line : run.Lines("play")) {
        const int update = line.at("update");
        EXPECT_FALSE(update >= 31 && update < 41) << line.dump();
    }
}

}  // namespace
