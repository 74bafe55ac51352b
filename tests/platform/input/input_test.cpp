// The KeyState machine driven by input scripts, the script format and recording.
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/input/input_script.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"

namespace {

// Drives Input from small script files and compares the KeyStates it reports after each update
// with tables worked out by hand. WriteScript puts a script on disk, UseScript loads it, and
// UpdateTimes steps the Input and gathers one row of states per update, so a row's index matches
// the update number in the script. The states run 0 up, 2 pressed, 3 held, 1 released. The later
// tests cover codes at the table's edges, a recording played back, the update hook, and the
// parser's refusals with their messages.
std::string WriteScript(const std::string& name, const std::string& text) {
    const std::string path = ScratchFile(name);
    // The temporary stream closes at the end of this statement, which flushes the text, so the
    // file is complete before its path reaches UseScript.
    std::ofstream(path) << text;
    return path;
}

// The KeyStates of the keys asked for after each of count updates.
std::vector<std::vector<int>> UpdateTimes(Input* input, int count, const std::vector<int>& keys) {
    std::vector<std::vector<int>> seen;
    for (int i = 0; i < count; ++i) {
        // Update comes before the reads, so on a fresh Input row i holds the states of update i,
        // the first being update 0.
        input->Update();
        std::vector<int> states;
        for (int key : keys) {
            states.push_back(input->GetKeyState(key));
        }
        seen.push_back(states);
    }
    return seen;
}

// A script line takes effect in the update that bears its number. Enter goes down at 1 and up at
// 4, which gives 2, 3, 3, 1, 0 for updates 1 to 5. Both Left lines belong to update 6, so the key
// is up again when its state is taken and no press shows. Code 136 and the name up mean the same
// key, which is why the last column reacts at update 7.
TEST(InputKeyState, FollowsTheScriptUpdateByUpdate) {
    const std::string path = WriteScript("keys.txt",
                                         "1 enter down\n"
                                         "2 right down   # held across the others\n"
                                         "4 enter up\n"
                                         "6 left down\n"
                                         "6 left up      # down and up between two updates\n"
                                         "7 136 down\n"
                                         "8 up up\n");
    Input input;
    std::string error;
    ASSERT_TRUE(input.UseScript(path.c_str(), &error)) << error;
    ASSERT_TRUE(input.Create());
    // columns: Enter, Right, Left, Up
    const std::vector<std::vector<int>> expected = {
        {0, 0, 0, 0},                              // update 0
        {2, 0, 0, 0},                              // 1: Enter pressed
        {3, 2, 0, 0},                              // 2: Enter held, Right pressed
        {3, 3, 0, 0}, {1, 3, 0, 0},                // 4: Enter released for exactly one update
        {0, 3, 0, 0}, {0, 3, 0, 0},                // 6: Left never seen
        {0, 3, 0, 2}, {0, 3, 0, 1}, {0, 3, 0, 0},  // 9: Right still held after the last line
    };
    EXPECT_EQ(UpdateTimes(&input, 10, {kKeyEnter, kKeyRight, kKeyLeft, kKeyUp}), expected);
    EXPECT_EQ(input.GetUpdateCount(), 10);
}

// The script's keys go on changing while the focus is lost, but the reported states stand still.
// Right stays 3 through update 5, drops to 0 in the update that regains the focus, and is 2 at
// update 7 because it is still down.
TEST(InputKeyState, LostFocusFreezesAndRegainedFocusClears) {
    const std::string path = WriteScript("focus.txt",
                                         "1 right down\n"
                                         "3 focus lost\n"
                                         "4 enter down   # while lost: not seen yet\n"
                                         "5 right up\n"
                                         "5 right down\n"
                                         "6 focus gained\n");
    Input input;
    std::string error;
    ASSERT_TRUE(input.UseScript(path.c_str(), &error)) << error;
    // columns: Right, Enter
    const std::vector<std::vector<int>> expected = {
        {0, 0}, {2, 0},          // 1
        {3, 0}, {3, 0},          // 3: lost, nothing changes
        {3, 0}, {3, 0}, {0, 0},  // 6: regained, every KeyState 0
        {2, 2},                  // 7: both keys down, seen as new presses
        {3, 3},
    };
    EXPECT_EQ(UpdateTimes(&input, 9, {kKeyRight, kKeyEnter}), expected);
}

// Codes 0 and 269 are the two ends of the table and both work. Codes past either end read 0, the
// same as a key that is up, so a caller gets no error for them.
TEST(InputKeyState, CodesOutsideTheTableReadUp) {
    const std::string path = WriteScript("edge.txt", "0 269 down\n0 0 down\n");
    Input input;
    std::string error;
    ASSERT_TRUE(input.UseScript(path.c_str(), &error)) << error;
    input.Update();
    EXPECT_EQ(input.GetKeyState(269), kStatePressed);
    EXPECT_EQ(input.GetKeyState(0), kStatePressed);
    EXPECT_EQ(input.GetKeyState(270), 0);
    EXPECT_EQ(input.GetKeyState(-1), 0);
    EXPECT_EQ(input.GetKeyState(1 << 30), 0);
}

TEST(InputKeyState, ARecordingReplaysToTheSameStates) {
    const std::string script = WriteScript("source.txt",
                                           "2 left down\n3 enter down\n3 focus lost\n"
                                           "5 focus gained\n6 left up\n7 enter up\n8 200 down\n");
    const std::string record = ScratchFile("recorded.txt");
    const std::vector<int> keys = {kKeyLeft, kKeyEnter, 200};
    std::vector<std::vector<int>> first;
    {
        // This Input lives only inside the block, so the recording has no writer left when the
        // replay opens the same file.
        Input input;
        std::string error;
        ASSERT_TRUE(input.UseScript(script.c_str(), &error)) << error;
        ASSERT_TRUE(input.Record(record.c_str(), &error)) << error;
        first = UpdateTimes(&input, 12, keys);
    }
    Input replay;
    std::string error;
    ASSERT_TRUE(replay.UseScript(record.c_str(), &error)) << error;
    // Twelve updates run past the script's last line at 8, so the comparison also covers the
    // steady states after it.
    EXPECT_EQ(UpdateTimes(&replay, 12, keys), first);
    const std::string text = ReadFile(record);
    EXPECT_NE(text.find("3 focus lost"), std::string::npos) << text;
    EXPECT_NE(text.find("2 left down"), std::string::npos) << text;
}

// The hook captures nothing, so it can report only through variables that outlive the test body.
int64_t g_hookCalls = 0;
int64_t g_hookLast = -1;

TEST(InputKeyState, TheUpdateHookSeesEveryUpdate) {
    const std::string path = WriteScript("hook.txt", "# nothing happens\n");
    Input input;
    std::string error;
    ASSERT_TRUE(input.UseScript(path.c_str(), &error)) << error;
    SetInputUpdateHook([](int64_t count) {
        ++g_hookCalls;
        g_hookLast = count;
    });
    for (int i = 0; i < 5; ++i) {
        input.Update();
    }
    // The hook is set by a free function and not on this Input, so it is taken off here; otherwise
    // updates in later tests would still reach the lambda.
    SetInputUpdateHook(nullptr);
    EXPECT_EQ(g_hookCalls, 5);
    // The count passed includes the update in progress: five updates end at 5, not 4.
    EXPECT_EQ(g_hookLast, 5);
}

struct ParseCase {
    const char* text;
    bool ok;
    const char* errorPart;  // a piece the message must hold
};

TEST(InputScriptParse, GoodLinesCommentsAndMalformedLines) {
    // Update numbers may repeat but not go back, so 0 after 0 passes while 4 after 5 fails, and
    // the message names the later line. A last line without a newline is still read.
    const ParseCase cases[] = {
        {"", true, ""},
        {"# only a comment\n\n   \n", true, ""},
        {"0 enter down\n0 enter up\n", true, ""},
        {"3 13 down\n4 27 up\n5 134 down\n6 135 up\n7 136 down\n", true, ""},
        {"  10   escape   up   # spaces and a comment\n", true, ""},
        {"1 left down\r\n2 left up\r\n", true, ""},
        {"5 focus lost\n9 focus gained\n", true, ""},
        {"2 pause down\n3 pause up\n4 screenshot down\n", true, ""},
        {"12 right down", true, ""},
        {"1 enter\n", false, "line 1"},
        {"1 enter down now\n", false, "line 1"},
        {"0 up up\nx enter down\n", false, "line 2"},
        {"-1 enter down\n", false, "line 1"},
        {"1 space down\n", false, "unknown key"},
        {"1 270 down\n", false, "unknown key"},
        {"1 enter pressed\n", false, "line 1"},
        {"1 focus away\n", false, "line 1"},
        {"5 enter down\n4 enter up\n", false, "line 2"},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        InputScript script;
        std::string error;
        EXPECT_EQ(script.Parse(c.text, &error), c.ok);
        if (!c.ok) {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        }
    }
}

TEST(InputScriptParse, AMissingFileIsReportedByName) {
    Input input;
    std::string error;
    EXPECT_FALSE(input.UseScript("/nonexistent/brumbix-script.txt", &error));
    EXPECT_NE(error.find("brumbix-script.txt"), std::string::npos) << error;
}

}  // namespace
