// Keys for the real game's X window, pressed through xdotool as a player presses
// them: shared by the window tests with and without a window manager.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/game_run.h"
#include "tests/support/game_states.h"

// Presses and releases a key, held long enough for the game's next look at the
// keyboard, and lets the release be seen before the next key.
inline void TapKey(const std::string& key) {
    RunShell("xdotool keydown " + key);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    RunShell("xdotool keyup " + key);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// From the title through the attract screen and the intro into play, by the keys.
inline bool PlayFromTheTitle(GameProcess& game) {
    TapKey("Return");
    if (!game.WaitForState(kStateAttract)) {
        return false;
    }
    TapKey("Escape");
    if (!game.WaitForState(kStateLevelIntro)) {
        return false;
    }
    TapKey("Return");
    return game.WaitForState(kStatePlay);
}
