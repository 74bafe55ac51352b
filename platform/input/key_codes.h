// The input layer's key numbering: the codes the game reads, and how many there are.
// The game keys below come from the key bindings (key_bindings.h); every other key
// has a code of its own in input.cpp's table.
#pragma once

constexpr int kKeyCount = 270;
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeyLeft = 134;
constexpr int kKeyRight = 135;
constexpr int kKeyUp = 136;  // the Up arrow
// The game's own keys beside those five, with codes no key of the table has.
constexpr int kKeyPause = 260;
constexpr int kKeyScreenshot = 261;
