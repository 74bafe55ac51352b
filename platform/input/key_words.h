// The words an input script names the game's keys by ("134 down" and "left down" are
// one change). Plain code without SDL, so levelc writes and reads the words the input
// layer parses.
#pragma once

#include <cstring>

#include "platform/input/key_codes.h"

struct KeyWord {
    const char* word;
    int code;
};

inline constexpr KeyWord kKeyWords[] = {
    {"enter", kKeyEnter},           {"escape", kKeyEscape}, {"left", kKeyLeft},
    {"right", kKeyRight},           {"up", kKeyUp},         {"pause", kKeyPause},
    {"screenshot", kKeyScreenshot},
};

// The word of a key code, or null for a key that has none.
inline const char* WordOfKey(int code) {
    for (const KeyWord& key : kKeyWords) {
        if (key.code == code) {
            return key.word;
        }
    }
    return nullptr;
}

// The key code a word names, or -1 when it names none (numbers are not words).
inline int KeyOfWord(const char* word) {
    for (const KeyWord& key : kKeyWords) {
        if (std::strcmp(word, key.word) == 0) {
            return key.code;
        }
    }
    return -1;
}
