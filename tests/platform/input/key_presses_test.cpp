// The pause and screenshot keys from key presses, on SDL's queue as the event pump
// takes them: a press let go before the next update has looked still reads as one
// press, while the five game keys read only the keyboard's state.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "tests/platform/headless_platform.h"
#include "tests/support/default_keys.h"

namespace {

// A key event as the keyboard driver queues it. The keyboard's state is not changed by
// it: to the polled state the key was never down, as after a tap between two updates.
void PushKey(SDL_Scancode scancode, bool down, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.type = event.type;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    SDL_PushEvent(&event);
}

void Tap(SDL_Scancode scancode) {
    PushKey(scancode, true);
    PushKey(scancode, false);
}

// With the settings' default keys handed in, as the game's start-up hands them over.
class KeyPresses : public HeadlessPlatform {
  protected:
    void SetUp() override {
        HeadlessPlatform::SetUp();
        BindDefaultKeys();
    }
};

TEST_F(KeyPresses, EveryTapBetweenUpdatesIsOnePress) {
    const struct {
        const char* what;
        std::vector<SDL_Scancode> taps;  // all before the first update
        int code;
        std::vector<int> states;  // the key's KeyState at each update from then on
    } cases[] = {
        {"one tap of P", {SDL_SCANCODE_P}, kKeyPause, {2, 1, 0}},
        {"three taps of P",
         {SDL_SCANCODE_P, SDL_SCANCODE_P, SDL_SCANCODE_P},
         kKeyPause,
         {2, 1, 2, 1, 2, 1, 0}},
        {"P and the Pause key", {SDL_SCANCODE_P, SDL_SCANCODE_PAUSE}, kKeyPause, {2, 1, 2, 1, 0}},
        {"F12", {SDL_SCANCODE_F12}, kKeyScreenshot, {2, 1, 0}},
        {"Left, a game key: not seen", {SDL_SCANCODE_LEFT}, kKeyLeft, {0, 0}},
        {"Enter, a game key: not seen", {SDL_SCANCODE_RETURN}, kKeyEnter, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Input input;
        ASSERT_TRUE(input.Create());
        input.Update();
        for (SDL_Scancode scancode : c.taps) {
            Tap(scancode);
        }
        std::vector<int> states;
        for (size_t i = 0; i < c.states.size(); ++i) {
            input.Update();
            states.push_back(input.GetKeyState(c.code));
        }
        EXPECT_EQ(states, c.states);
    }
}

// Held keys repeat; only the first press counts.
TEST_F(KeyPresses, KeyRepeatsAreNoPresses) {
    Input input;
    ASSERT_TRUE(input.Create());
    input.Update();
    PushKey(SDL_SCANCODE_P, true);
    PushKey(SDL_SCANCODE_P, true, true);
    PushKey(SDL_SCANCODE_P, true, true);
    PushKey(SDL_SCANCODE_P, false);
    std::vector<int> states;
    for (int i = 0; i < 4; ++i) {
        input.Update();
        states.push_back(input.GetKeyState(kKeyPause));
    }
    EXPECT_EQ(states, (std::vector<int>{kStatePressed, kStateReleased, kStateUp, kStateUp}));
}

}  // namespace
