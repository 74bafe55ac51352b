// The names brumbix-setup.exe writes for the keys pressed are the ones SDL gives the same
// keys on Windows, on the player's layout, and the game reads each back as that key.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// After windows.h; gtest_main has the program's main.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_syswm.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/input/key_names.h"
#include "setup/windows_key_names.h"

namespace {

// The key of a scan code as a keyboard message carries it, with the virtual key the
// layout gives it.
WindowsKey KeyAt(unsigned scanCode, bool extended) {
    const UINT code = extended ? 0xE000 | scanCode : scanCode;
    return {MapVirtualKeyW(code, MAPVK_VSC_TO_VK_EX), scanCode, extended};
}

LPARAM KeyData(const WindowsKey& key, bool up) {
    LPARAM data = 1 | (static_cast<LPARAM>(key.scanCode) << 16);
    if (key.extended) {
        data |= LPARAM{1} << 24;
    }
    if (up) {
        data |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
    }
    return data;
}

// SDL on Windows renames three keys once its video has started; the game reads its
// settings before that, in the names SDL gives them everywhere.
std::string NameBeforeVideo(const std::string& sdlName) {
    const std::pair<const char*, const char*> renamed[] = {
        {"Menu", "Application"}, {"Left Windows", "Left GUI"}, {"Right Windows", "Right GUI"}};
    for (const auto& [windowsName, name] : renamed) {
        if (sdlName == windowsName) {
            return name;
        }
    }
    return sdlName;
}

}  // namespace

// The keys named by their place, whatever the layout: the arrows and the keypad's digits
// share scan codes and differ by the extended bit; Pause and Num Lock share one and
// differ by their virtual keys.
TEST(WindowsKeyNames, KeysNamedByTheirPlace) {
    const struct {
        WindowsKey key;
        const char* name;
    } cases[] = {
        {{VK_LEFT, 0x4B, true}, "Left"},           {{VK_NUMPAD4, 0x4B, false}, "Keypad 4"},
        {{VK_LEFT, 0x4B, false}, "Keypad 4"},      {{VK_RETURN, 0x1C, false}, "Return"},
        {{VK_RETURN, 0x1C, true}, "Keypad Enter"}, {{VK_ESCAPE, 0x01, false}, "Escape"},
        {{VK_SPACE, 0x39, false}, "Space"},        {{VK_PAUSE, 0x45, false}, "Pause"},
        {{VK_NUMLOCK, 0x45, true}, "Numlock"},     {{VK_SNAPSHOT, 0x37, true}, "PrintScreen"},
        {{VK_MULTIPLY, 0x37, false}, "Keypad *"},  {{VK_SHIFT, 0x2A, false}, "Left Shift"},
        {{VK_SHIFT, 0x36, false}, "Right Shift"},  {{VK_CONTROL, 0x1D, true}, "Right Ctrl"},
        {{VK_MENU, 0x38, false}, "Left Alt"},      {{VK_F12, 0x58, false}, "F12"},
        {{VK_APPS, 0x5D, true}, "Application"},    {{0, 0x7F, false}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SdlKeyNameOfWindowsKey(c.key), c.name) << "scan code " << c.key.scanCode;
    }
}

TEST(WindowsKeyNames, TheMessageGivesTheKey) {
    const WindowsKey key = WindowsKeyOfMessage(VK_RIGHT, 0x014D0001);
    EXPECT_EQ(key.virtualKey, static_cast<unsigned>(VK_RIGHT));
    EXPECT_EQ(key.scanCode, 0x4Du);
    EXPECT_TRUE(key.extended);
}

// Every key of the keyboard, as a message to an SDL window: SDL's name of the key it
// reports is the name written, but for the comma and '#', which the file cannot hold, and
// the game reads each name back as the same key.
TEST(WindowsKeyNames, EveryKeyIsNamedAsSdlNamesIt) {
    struct Key {
        WindowsKey key;
        std::string name;
    };
    std::vector<Key> keys;
    for (unsigned scanCode = 1; scanCode < 0x80; ++scanCode) {
        for (bool extended : {false, true}) {
            const WindowsKey key = KeyAt(scanCode, extended);
            if (key.virtualKey != 0) {
                keys.push_back({key, SdlKeyNameOfWindowsKey(key)});
            }
        }
    }
    // As the game reads its settings: before SDL's video starts.
    int named = 0;
    for (const Key& key : keys) {
        if (!key.name.empty()) {
            ++named;
            EXPECT_EQ(LookUpKeyName(key.name), key.name);
        }
    }
    // Letters, digits, punctuation, the function keys, the keypad, the arrows, modifiers.
    EXPECT_GT(named, 90);
    // The keys that type characters are named by the layout's characters: here the US
    // layout a virtual display has.
    EXPECT_EQ(SdlKeyNameOfWindowsKey(KeyAt(0x15, false)), "Y");
    EXPECT_EQ(SdlKeyNameOfWindowsKey(KeyAt(0x0C, false)), "-");
    EXPECT_EQ(SdlKeyNameOfWindowsKey(KeyAt(0x2B, false)), "\\");
    EXPECT_EQ(SdlKeyNameOfWindowsKey(KeyAt(0x33, false)), "");

    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("keys", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info)) << SDL_GetError();
    const HWND hwnd = info.info.win.window;
    for (const Key& key : keys) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        PostMessageW(hwnd, WM_KEYDOWN, key.key.virtualKey, KeyData(key.key, false));
        PostMessageW(hwnd, WM_KEYUP, key.key.virtualKey, KeyData(key.key, true));
        SDL_PumpEvents();
        std::string sdlName;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_KEYDOWN) {
                sdlName = NameBeforeVideo(SDL_GetKeyName(event.key.keysym.sym));
            }
        }
        SCOPED_TRACE("scan code " + std::to_string(key.key.scanCode) +
                     (key.key.extended ? " extended" : "") + ", SDL's name " + sdlName);
        EXPECT_EQ(key.name, sdlName == "," || sdlName == "#" ? "" : sdlName);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
}
