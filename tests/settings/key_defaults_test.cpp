// The settings table and the platform's key bindings name the same actions with the same
// default keys, so a file that says nothing and no file at all play alike.
#include <gtest/gtest.h>

#include "platform/input/key_bindings.h"
#include "settings/settings_parser.h"

TEST(KeyDefaults, TheSettingsAndTheKeyBindingsAgree) {
    ResetKeyBindings();
    std::vector<std::string> actions;
    for (int id = kFirstKeySetting; id < kSettingCount; ++id) {
        actions.push_back(kSettingSpecs[id].name);
        EXPECT_EQ(KeyBindingNames(kSettingSpecs[id].name), SettingKeys(DefaultSettings(), id))
            << kSettingSpecs[id].name;
    }
    EXPECT_EQ(KeyActionNames(), actions);
}
