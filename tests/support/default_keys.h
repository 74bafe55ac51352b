// The settings' default keys handed to the platform's key bindings, as the game's
// start-up hands them over when no settings file changes them. For the tests that
// drive the platform's live keyboard without the game.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/input/key_bindings.h"
#include "settings/settings_parser.h"

inline void BindDefaultKeys() {
    const Settings defaults = DefaultSettings();
    for (int id = kFirstKeySetting; id < kSettingCount; ++id) {
        std::string error;
        EXPECT_TRUE(SetKeyBinding(kSettingSpecs[id].name, SettingKeys(defaults, id), &error))
            << kSettingSpecs[id].name << ": " << error;
    }
}
