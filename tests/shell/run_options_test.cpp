/*
 * Checks how a command line becomes a RunOptions, and which command lines are turned down. The
 * tests hand plain argument lists to Parse, which builds the argc and argv a program would get and
 * passes them on to ParseRunOptions. Accepted lines are compared field by field, the level as
 * unconverted text. Refused ones must return false and leave an error text, whose wording is not
 * checked.
 */
#include "game/shell/run_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes the list by value because argv points into the strings themselves. The program name goes
// in first: inserting it after the pointers were taken could move the strings and leave the
// pointers dangling.
bool Parse(std::vector<std::string> args, RunOptions* options, std::string* error) {
    args.insert(args.begin(), "Game");
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    // As in main, a null pointer follows the last argument; the count passed on comes from args
    // and leaves it out.
    argv.push_back(nullptr);
    return ParseRunOptions(static_cast<int>(args.size()), argv.data(), options, error);
}

TEST(RunOptions, ReadsEveryOptionAndTheLevel) {
    RunOptions options;
    std::string error;
    ASSERT_TRUE(
        Parse({"--window", "--headless",     "--seed",        "4294967295", "--input", "in.txt",
               "--record", "rec.txt",        "--trace",       "t.jsonl",    "--shot",  "0:a.png",
               "--shot",   "12:dir/b:c.bmp", "--max-updates", "900",        " 7",      "--scale",
               "integer",  "--nosound",      "--config",      "my.cfg"},
              &options, &error))
        << error;
    EXPECT_TRUE(options.windowed);
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.seedGiven);
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_EQ(options.inputScript, "in.txt");
    EXPECT_EQ(options.recordFile, "rec.txt");
    EXPECT_EQ(options.traceFile, "t.jsonl");
    ASSERT_EQ(options.shots.size(), 2u);
    EXPECT_EQ(options.shots[0].flip, 0);
    EXPECT_EQ(options.shots[0].file, "a.png");
    EXPECT_EQ(options.shots[1].flip, 12);
    // Only the first colon divides flip from file, so 12:dir/b:c.bmp gives flip 12 and a name that
    // keeps its own colon.
    EXPECT_EQ(options.shots[1].file, "dir/b:c.bmp");
    EXPECT_EQ(options.maxUpdates, 900);
    EXPECT_TRUE(options.levelGiven);
    EXPECT_EQ(options.level, " 7");
    EXPECT_EQ(options.scale, "integer");
    EXPECT_TRUE(options.noSound);
    EXPECT_EQ(options.configFile, "my.cfg");
    EXPECT_FALSE(options.fullscreen);
    EXPECT_FALSE(options.showHelp);
    EXPECT_FALSE(options.showVersion);
}

// Options stand before or after the level; of --window and --fullscreen the later
// one wins.
TEST(RunOptions, OptionsAroundTheLevel) {
    // The losing flag must end up off: --fullscreen 3 --window gives windowed true and fullscreen
    // false.
    const struct {
        std::vector<std::string> args;
        std::string level;
        bool windowed, fullscreen, help, version;
    } cases[] = {
        {{"3", "--window"}, "3", true, false, false, false},
        {{"--fullscreen", "3", "--window"}, "3", true, false, false, false},
        {{"--window", "--fullscreen"}, "", false, true, false, false},
        {{"-h"}, "", false, false, true, false},
        {{"2", "--help"}, "2", false, false, true, false},
        {{"--version", "9"}, "9", false, false, false, true},
        {{"-1", "--window"}, "-1", true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
        RunOptions options;
        std::string error;
        ASSERT_TRUE(Parse(c.args, &options, &error)) << error;
        // An empty level in the table means that none is given, so no case here can expect an
        // empty level argument.
        EXPECT_EQ(options.levelGiven, !c.level.empty());
        EXPECT_EQ(options.level, c.level);
        EXPECT_EQ(options.windowed, c.windowed);
        EXPECT_EQ(options.fullscreen, c.fullscreen);
        EXPECT_EQ(options.showHelp, c.help);
        EXPECT_EQ(options.showVersion, c.version);
    }
}

TEST(RunOptions, DefaultsAndTheHeadlessUpdateLimit) {
    RunOptions options;
    std::string error;
    ASSERT_TRUE(Parse({}, &options, &error));
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.seedGiven);
    EXPECT_FALSE(options.levelGiven);
    EXPECT_EQ(options.maxUpdates, 0);
    ASSERT_TRUE(Parse({"--headless"}, &options, &error));
    EXPECT_EQ(options.maxUpdates, kHeadlessMaxUpdates);
    // A level that looks like an option is still the level (and refused later).
    ASSERT_TRUE(Parse({"--headless", "-1"}, &options, &error));
    EXPECT_EQ(options.level, "-1");
    // After -- even a known option is taken as the level. The same options object serves all four
    // calls, and none of them turns windowed on.
    ASSERT_TRUE(Parse({"--", "--window"}, &options, &error));
    EXPECT_FALSE(options.windowed);
    EXPECT_EQ(options.level, "--window");
}

TEST(RunOptions, RefusesWhatItDoesNotUnderstand) {
    // The seed 4294967296 is one past the largest 32-bit value, accepted above. An update limit of
    // 0 is refused when written out, though it is the default.
    const std::vector<std::vector<std::string>> bad = {
        {"--windowed"},
        {"--seed"},
        {"--seed", "-1"},
        {"--seed", "12a"},
        {"--seed", "4294967296"},
        {"--max-updates", "0"},
        {"--max-updates", "ten"},
        {"--shot", "5"},
        {"--shot", "x:a.png"},
        {"--shot", "3:"},
        {"--trace", ""},
        {"3", "4"},
        {"3", "--window", "4"},
        {"--scale", "big"},
        {"--scale"},
        {"--config", ""},
        {"-", "-h", "x"},
        {"--help=yes"},
    };
    for (const std::vector<std::string>& args : bad) {
        RunOptions options;
        std::string error;
        EXPECT_FALSE(Parse(args, &options, &error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

}  // namespace
