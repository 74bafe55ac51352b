// The key bindings: which keyboard keys, by SDL's names, drive which game key, with
// the settings' default keys handed in as the game hands them, and what a setting may
// change.
#include "platform/input/key_bindings.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/key_codes.h"
#include "tests/platform/headless_platform.h"
#include "tests/support/default_keys.h"

namespace {

// Holds down one simulated keyboard key at a time and compares the full list of game keys it
// drives, so an extra key fails a test just as a missing one does. The platform is started first
// and the default keys are bound after it. SetKeyBinding then changes what later GameKeysFor calls
// report, until BindDefaultKeys puts the defaults back.
class KeyBindings : public HeadlessPlatform {
  protected:
    void SetUp() override {
        HeadlessPlatform::SetUp();
        BindDefaultKeys();
    }

    // The game keys down while exactly this keyboard key is down.
    static std::vector<int> GameKeysFor(const char* keyName) {
        // Indexed by scancode like SDL's own keyboard state, so no real key press is needed.
        Uint8 state[SDL_NUM_SCANCODES] = {};
        const SDL_Scancode scancode = SDL_GetScancodeFromName(keyName);
        // An ASSERT cannot be used in a function that returns a value. After a failure here the
        // unknown scancode, 0, is still a valid index.
        EXPECT_NE(scancode, SDL_SCANCODE_UNKNOWN) << keyName;
        state[scancode] = 1;
        bool down[kKeyCount] = {};
        ReadBoundKeys(state, SDL_NUM_SCANCODES, down);
        std::vector<int> codes;
        for (int code = 0; code < kKeyCount; ++code) {
            if (down[code]) {
                codes.push_back(code);
            }
        }
        return codes;
    }
};

TEST_F(KeyBindings, TheDefaultKeysDriveTheGameKeys) {
    const struct {
        const char* key;
        std::vector<int> codes;
    } cases[] = {
        {"Left", {kKeyLeft}},
        {"Right", {kKeyRight}},
        {"Up", {kKeyUp}},
        {"Return", {kKeyEnter}},
        {"Escape", {kKeyEscape}},
        {"P", {kKeyPause}},
        {"Pause", {kKeyPause}},
        {"F12", {kKeyScreenshot}},
        {"PrintScreen", {kKeyScreenshot}},
        {"Keypad Enter", {}},
        {"Down", {}},
        {"Space", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameKeysFor(c.key), c.codes) << c.key;
    }
}

TEST_F(KeyBindings, ASettingReplacesTheKeysOfItsAction) {
    std::string error;
    ASSERT_TRUE(SetKeyBinding("jump", {"Space", "W"}, &error)) << error;
    ASSERT_TRUE(SetKeyBinding("enter", {"Keypad Enter"}, &error)) << error;
    // An empty list is accepted and leaves the action without a key, so F12 does nothing below.
    ASSERT_TRUE(SetKeyBinding("screenshot", {}, &error)) << error;
    EXPECT_EQ(GameKeysFor("Space"), std::vector<int>{kKeyUp});
    EXPECT_EQ(GameKeysFor("W"), std::vector<int>{kKeyUp});
    EXPECT_EQ(GameKeysFor("Up"), std::vector<int>{});
    EXPECT_EQ(GameKeysFor("Keypad Enter"), std::vector<int>{kKeyEnter});
    EXPECT_EQ(GameKeysFor("Return"), std::vector<int>{});
    EXPECT_EQ(GameKeysFor("F12"), std::vector<int>{});
    // Binding the defaults again also drops the added keys: Up jumps again and Space no longer
    // does.
    BindDefaultKeys();
    EXPECT_EQ(GameKeysFor("Up"), std::vector<int>{kKeyUp});
    EXPECT_EQ(GameKeysFor("Space"), std::vector<int>{});
}

TEST_F(KeyBindings, UnknownKeysAndActionsAreRefused) {
    std::string error;
    // Space is a valid name and comes first, yet the one bad name refuses the whole list, so Space
    // must not be bound afterwards.
    EXPECT_FALSE(SetKeyBinding("jump", {"Space", "Hyperspace"}, &error));
    EXPECT_NE(error.find("'Hyperspace'"), std::string::npos) << error;
    // The action keeps its keys.
    EXPECT_EQ(GameKeysFor("Up"), std::vector<int>{kKeyUp});
    EXPECT_EQ(GameKeysFor("Space"), std::vector<int>{});
    // Up is a known key, so only the action's name can be the reason for the refusal.
    EXPECT_FALSE(SetKeyBinding("fly", {"Up"}, &error));
    EXPECT_NE(error.find("'fly'"), std::string::npos) << error;
}

}  // namespace
