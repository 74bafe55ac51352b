// The save rules of the settings dialogs: only the player's changes are written, a line the
// game ignored never comes back to life, a file another program changed keeps those changes,
// and bytes a dialog cannot show are kept as they were.
#include "settings/settings_save.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/settings/test_key_names.h"

namespace {

Settings Read(const std::string& text) {
    return ParseSettings(text, "my.cfg", LookUpKey).settings;
}

SettingsSave Save(const std::string& current, const Settings& read, const Settings& shown) {
    return PlanSettingsSave(current, read, shown, "my.cfg", LookUpKey);
}

// The text, read back, says what the save says the dialog shows from now on.
void ExpectReadsBackAsShown(const SettingsSave& save) {
    const Settings back = Read(save.text);
    for (int id = 0; id < kSettingCount; ++id) {
        EXPECT_EQ(back.values[id], save.settings.values[id]) << kSettingSpecs[id].name;
    }
}

TEST(SettingsSave, OnlyTheChangedValuesAreWritten) {
    const std::string text = "# mine\nwindow = no   # full screen\ncolour = red\nscale = huge\n";
    const Settings read = Read(text);
    EXPECT_EQ(Save(text, read, read).text, text);
    Settings shown = read;
    shown.values[kSettingWindow] = "yes";
    shown.values[kSettingJump] = "W";
    const SettingsSave save = Save(text, read, shown);
    EXPECT_TRUE(save.notCarried.empty());
    EXPECT_EQ(save.text,
              "# mine\nwindow = yes   # full screen\ncolour = red\nscale = huge\njump = W\n");
    ExpectReadsBackAsShown(save);
    // A file not there yet starts with a line that says what it is.
    EXPECT_EQ(Save("", DefaultSettings(), shown).text,
              "# Brumbix settings, see brumbix(6).\nwindow = yes\njump = W\n");
}

// pause = Space is ignored while jump has Space. Once jump changes it would count, and the
// game would take a pause key the dialog never showed: the line gets the value in force.
// Lines that stay ignored are kept as written.
TEST(SettingsSave, AnIgnoredLineNeverComesBackToLife) {
    const struct {
        const char* name;
        std::string text;
        std::string saved;
    } cases[] = {
        {"a clash freed", "jump = Space\npause = Space\nmusic_volume = loud\n",
         "jump = W\npause = P, Pause\nmusic_volume = loud\n"},
        {"an earlier line that would count again",
         "pause = F5   # mine\njump = Space\npause = Space\n",
         "pause = F5   # mine\njump = W\npause = P, Pause\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Settings read = Read(c.text);
        ASSERT_EQ(read.values[kSettingPause], "P, Pause");
        Settings shown = read;
        shown.values[kSettingJump] = "W";
        const SettingsSave save = Save(c.text, read, shown);
        EXPECT_EQ(save.text, c.saved);
        EXPECT_EQ(save.settings.values[kSettingPause], "P, Pause");
        ExpectReadsBackAsShown(save);
    }
}

// Another program wrote the file while the dialog was open: its lines and values stay, the
// player's changes go on top.
TEST(SettingsSave, AFileChangedMeanwhileKeepsTheOtherProgramsChanges) {
    const std::string opened = "window = no\n";
    const Settings read = Read(opened);
    Settings shown = read;
    shown.values[kSettingSound] = "off";
    const std::string now = "window = no\ncolour = red\nmusic_volume = 50\n";
    const SettingsSave save = Save(now, read, shown);
    EXPECT_TRUE(save.notCarried.empty());
    EXPECT_EQ(save.text, "window = no\ncolour = red\nmusic_volume = 50\nsound = off\n");
    EXPECT_EQ(save.settings.values[kSettingMusicVolume], "50");
    ExpectReadsBackAsShown(save);
}

// The player gave D to jump while another program gave it to right: that change cannot go
// in as shown, so nothing is written; the other changes wait, carried over.
TEST(SettingsSave, AKeyTheOtherProgramGaveAwayIsNotCarriedOver) {
    const Settings read = DefaultSettings();
    Settings shown = read;
    shown.values[kSettingJump] = "D";
    shown.values[kSettingWindow] = "yes";
    const std::string now = "right = D\n";
    const SettingsSave save = Save(now, read, shown);
    ASSERT_EQ(save.notCarried, std::vector<int>{kSettingJump});
    EXPECT_EQ(save.text, now);
    EXPECT_EQ(save.settings.values[kSettingJump], "Up");
    EXPECT_EQ(save.settings.values[kSettingRight], "D");
    EXPECT_EQ(save.settings.values[kSettingWindow], "yes");
    // Saved again over the file as it now is, the rest goes in.
    const SettingsSave again = Save(now, Read(now), save.settings);
    EXPECT_TRUE(again.notCarried.empty());
    EXPECT_EQ(again.text, "right = D\nwindow = yes\n");
}

TEST(SettingsSave, BytesNoFieldCanShowAreKept) {
    const std::string latin1 = "/home/anna/Bilder f\xFCr mich";
    const std::string shown = FieldTextOf(latin1);
    EXPECT_EQ(shown, "/home/anna/Bilder f\xC3\xBCr mich");
    EXPECT_EQ(ValueOfField(shown, shown, latin1), latin1);
    EXPECT_EQ(ValueOfField("/tmp/neu", shown, latin1), "/tmp/neu");
}

}  // namespace
