#include "game/shell/run_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool Parse(std::vector<std::string> args, RunOptions* options, std::string* error) {
    args.insert(args.begin(), "Game");
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    return ParseRunOptions(static_cast<int>(args.size()), argv.data(), options, error);
}

TEST(RunOptions, ReadsEveryOptionAndTheLevel) {
    RunOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--window", "--headless", "--seed", "4294967295", "--input", "in.txt",
                       "--record", "rec.txt", "--trace", "t.jsonl", "--shot", "0:a.png", "--shot",
                       "12:dir/b:c.bmp", "--max-updates", "900", " 7"},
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
    EXPECT_EQ(options.shots[1].file, "dir/b:c.bmp");
    EXPECT_EQ(options.maxUpdates, 900);
    EXPECT_TRUE(options.levelGiven);
    EXPECT_EQ(options.level, " 7");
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
    ASSERT_TRUE(Parse({"--", "--window"}, &options, &error));
    EXPECT_FALSE(options.windowed);
    EXPECT_EQ(options.level, "--window");
}

TEST(RunOptions, RefusesWhatItDoesNotUnderstand) {
    const std::vector<std::vector<std::string>> bad = {
        {"--windowed"},           {"--seed"},
        {"--seed", "-1"},         {"--seed", "12a"},
        {"--seed", "4294967296"}, {"--max-updates", "0"},
        {"--max-updates", "ten"}, {"--shot", "5"},
        {"--shot", "x:a.png"},    {"--shot", "3:"},
        {"--trace", ""},          {"3", "4"},
        {"3", "--window"},
    };
    for (const std::vector<std::string>& args : bad) {
        RunOptions options;
        std::string error;
        EXPECT_FALSE(Parse(args, &options, &error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

}  // namespace
