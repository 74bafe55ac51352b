// The settings parser on small files: every kind of value, the defaults, and each kind of bad
// line with its one warning.
#include "settings/settings_parser.h"

#include <gtest/gtest.h>

#include <utility>

#include "settings/settings_example.h"
#include "tests/settings/test_key_names.h"

namespace {

// Gives each parse the same file name, so the warnings can be compared as whole strings that begin
// with my.cfg and the line number.
SettingsParse Parse(const std::string& text) {
    return ParseSettings(text, "my.cfg", LookUpKey);
}

}  // namespace

TEST(SettingsParser, AnEmptyFileGivesEveryDefault) {
    const SettingsParse parse = Parse("");
    EXPECT_TRUE(parse.warnings.empty());
    // Indexed by setting id, in step with kSettingSpecs: a new or moved setting needs its entry at
    // the same position here and in the table of the next test.
    const char* const expected[kSettingCount] = {
        "no",   "fit",   "on", "100",    "100",    "yes",      "",
        "Left", "Right", "Up", "Return", "Escape", "P, Pause", "F12, PrintScreen"};
    for (int id = 0; id < kSettingCount; ++id) {
        EXPECT_EQ(parse.settings.values[id], expected[id]) << kSettingSpecs[id].name;
        EXPECT_EQ(parse.settings.lines[id], 0);
    }
    // The typed readers work on the stored text: "on" counts as yes just like "yes", and "P,
    // Pause" is split into two key names.
    EXPECT_FALSE(SettingIsYes(parse.settings, kSettingWindow));
    EXPECT_TRUE(SettingIsYes(parse.settings, kSettingSound));
    EXPECT_EQ(SettingNumber(parse.settings, kSettingMusicVolume), 100);
    EXPECT_EQ(SettingKeys(parse.settings, kSettingPause), (std::vector<std::string>{"P", "Pause"}));
}

TEST(SettingsParser, ReadsEveryNameWithCommentsBlanksAndLineEnds) {
    // The text opens with a UTF-8 byte order mark, mixes CR LF with LF and ends without a line
    // end. None of these may cost a setting or cause a warning.
    const SettingsParse parse = Parse(
        "\xEF\xBB\xBF# my settings\r\n"
        "window = YES\r\n"
        "\n"
        "   scale=integer   # whole multiples\n"
        "sound = off\n"
        "music_volume = 0\n"
        "effects_volume = 055\n"
        "pause_on_focus_loss = no\n"
        "screenshots = /tmp/my#shots  # a '#' inside a word is kept\n"
        "left = a\n"
        "right = d, Right , d\n"
        "jump = space,up\n"
        "enter = Return\n"
        "escape = Escape\n"
        "pause = pause\n"
        "screenshot = PrintScreen");
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(parse.warnings.empty()) << parse.warnings.front();
    // Values are stored in one normal form: YES becomes yes, 055 becomes 55, key names get their
    // proper case, and "d, Right , d" becomes "D, Right" with the repeated key dropped.
    const char* const expected[kSettingCount] = {
        "yes", "integer",  "off",       "0",      "55",     "no",    "/tmp/my#shots",
        "A",   "D, Right", "Space, Up", "Return", "Escape", "Pause", "PrintScreen"};
    for (int id = 0; id < kSettingCount; ++id) {
        EXPECT_EQ(parse.settings.values[id], expected[id]) << kSettingSpecs[id].name;
    }
    EXPECT_EQ(parse.settings.lines[kSettingWindow], 2);
    EXPECT_EQ(parse.settings.lines[kSettingScale], 4);
    EXPECT_TRUE(SettingIsYes(parse.settings, kSettingWindow));
    EXPECT_FALSE(SettingIsYes(parse.settings, kSettingSound));
    // The leading zero does not make it octal, which would give 45.
    EXPECT_EQ(SettingNumber(parse.settings, kSettingEffectsVolume), 55);
}

TEST(SettingsParser, TheLastGoodLineOfANameWins) {
    const SettingsParse parse = Parse("scale = smooth\nscale = integer\nscale = huge\n");
    EXPECT_EQ(parse.settings.values[kSettingScale], "integer");
    EXPECT_EQ(parse.settings.lines[kSettingScale], 2);
    ASSERT_EQ(parse.warnings.size(), 1u);
}

// Each bad line gives exactly one warning naming the file and line, and its setting keeps the
// default; the good lines around it still count.
TEST(SettingsParser, ABadLineIsReportedAndChangesNothing) {
    // The line is a std::string because one case holds a NUL: its length of 11 is passed along,
    // where a plain literal would end after "co".
    const std::pair<std::string, const char*> cases[] = {
        {"colour = red", "my.cfg:2: unknown name \"colour\"; ignored"},
        {"window", "my.cfg:2: expected name = value, not \"window\"; ignored"},
        {"window = maybe", "my.cfg:2: window must be yes or no, not \"maybe\"; ignored"},
        {"sound = yes", "my.cfg:2: sound must be on or off, not \"yes\"; ignored"},
        {"scale = huge", "my.cfg:2: scale must be fit, integer or smooth, not \"huge\"; ignored"},
        {"music_volume = 101",
         "my.cfg:2: music_volume must be a number from 0 to 100, not \"101\"; ignored"},
        {"effects_volume = -5",
         "my.cfg:2: effects_volume must be a number from 0 to 100, not \"-5\"; ignored"},
        {"music_volume = 50%",
         "my.cfg:2: music_volume must be a number from 0 to 100, not \"50%\"; ignored"},
        {"left = Lefty", "my.cfg:2: unknown key name \"Lefty\"; ignored"},
        {"left =", "my.cfg:2: no key given for left; ignored"},
        {"left = A,,D", "my.cfg:2: an empty key name in left; ignored"},
        {"left = A,#", "my.cfg:2: the key \"#\" cannot be named in the file; ignored"},
        {"left = Komma", "my.cfg:2: the key \",\" cannot be named in the file; ignored"},
        {"left = Right", "my.cfg:2: key Right is already given to right; ignored"},
        {"screenshots = a\x01z", "my.cfg:2: screenshots holds a control character; ignored"},
        // SDL would read these overlong forms as the comma, which no list can hold.
        {"left = \xC0\x6C", "my.cfg:2: the key name \"\\xC0l\" is not UTF-8; ignored"},
        {"left = A, \xE0\x80\xAC",
         "my.cfg:2: the key name \"\\xE0\\x80\\xAC\" is not UTF-8; ignored"},
        // What reaches the terminal is escaped: no colour change, no line cut at a NUL.
        {"col\x1B[31mour = 1", "my.cfg:2: unknown name \"col\\x1B[31mour\"; ignored"},
        {std::string("co\0lour = 1", 11), "my.cfg:2: unknown name \"co\\x00lour\"; ignored"},
    };
    for (const auto& [line, warning] : cases) {
        const SettingsParse parse = Parse(std::string("jump = D\n") + line + "\nsound = off\n");
        // Stops the test on a wrong count, since warnings[0] below needs an entry.
        ASSERT_EQ(parse.warnings.size(), 1u) << line;
        EXPECT_EQ(parse.warnings[0], warning);
        Settings expected = DefaultSettings();
        expected.values[kSettingJump] = "D";
        expected.values[kSettingSound] = "off";
        // Compares all settings, not just the one named, so a bad line that spills into another
        // setting is noticed.
        for (int id = 0; id < kSettingCount; ++id) {
            EXPECT_EQ(parse.settings.values[id], expected.values[id])
                << line << ": " << kSettingSpecs[id].name;
        }
    }
}

TEST(SettingsParser, KeysCanBeSwappedButNotShared) {
    // Swapped in two lines: no clash once both are read.
    SettingsParse parse = Parse("left = Right\nright = Left\n");
    // Checked line by line, left = Right would already clash with right's default; clashes can be
    // judged only after the last line.
    EXPECT_TRUE(parse.warnings.empty());
    EXPECT_EQ(parse.settings.values[kSettingLeft], "Right");
    EXPECT_EQ(parse.settings.values[kSettingRight], "Left");

    // The later of two lines is blamed, and a default it frees can clash again: left takes
    // Right from right's default and goes back to Left, which jump took on a later line.
    parse = Parse("jump = left\nleft = right, A\n");
    ASSERT_EQ(parse.warnings.size(), 2u);
    EXPECT_EQ(parse.warnings[0], "my.cfg:1: key Left is already given to left; ignored");
    EXPECT_EQ(parse.warnings[1], "my.cfg:2: key Right is already given to right; ignored");
    // A refused line is dropped whole: A was free, yet left does not keep it.
    EXPECT_EQ(parse.settings.values[kSettingLeft], "Left");
    EXPECT_EQ(parse.settings.values[kSettingRight], "Right");
    EXPECT_EQ(parse.settings.values[kSettingJump], "Up");
}

TEST(SettingsParser, ValuesTheFileCannotHoldAreRefusedBeforeTheyAreWritten) {
    std::string normal;
    std::string why;
    EXPECT_TRUE(
        NormaliseSettingValue(kSettingScreenshots, "/home/a b/#1", LookUpKey, &normal, &why));
    EXPECT_EQ(normal, "/home/a b/#1");
    // Read back from a file, a # at the start or after a blank would begin a comment, a leading
    // blank would be trimmed and a line feed would end the line. The # in "/home/a b/#1" follows a
    // slash and stays.
    for (const char* bad : {"/tmp/a #b", "#shots", " /tmp", "/tmp\n"}) {
        EXPECT_FALSE(NormaliseSettingValue(kSettingScreenshots, bad, LookUpKey, &normal, &why))
            << bad;
    }
    // F12 belongs to screenshot by default, but this call sees one value and no other settings, so
    // it does not look for clashes.
    EXPECT_TRUE(NormaliseSettingValue(kSettingPause, "p, F12", LookUpKey, &normal, &why));
    EXPECT_EQ(normal, "P, F12");
}

TEST(SettingsPath, FollowsXdgConfigHomeElseHome) {
    EXPECT_EQ(DefaultSettingsPath("/x/conf", "/home/u"), "/x/conf/brumbix/brumbix.cfg");
    // The XDG rules ask for an absolute path, so a relative or empty first argument counts as not
    // set. With neither directory given the result is an empty path.
    EXPECT_EQ(DefaultSettingsPath("relative", "/home/u"), "/home/u/.config/brumbix/brumbix.cfg");
    EXPECT_EQ(DefaultSettingsPath("", "/home/u"), "/home/u/.config/brumbix/brumbix.cfg");
    EXPECT_EQ(DefaultSettingsPath(nullptr, nullptr), "");
}

TEST(SettingsExample, ReadsBackAsEveryDefault) {
    const SettingsParse parse = Parse(ExampleSettingsText());
    EXPECT_TRUE(parse.warnings.empty()) << parse.warnings.front();
    for (int id = 0; id < kSettingCount; ++id) {
        // Without this check a setting left out of the example, or only commented out there, would
        // pass unnoticed, because its value would be the default anyway.
        EXPECT_NE(parse.settings.lines[id], 0) << kSettingSpecs[id].name << " is not in it";
        EXPECT_EQ(parse.settings.values[id], kSettingSpecs[id].defaultValue);
    }
}
