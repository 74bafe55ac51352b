// The pad-to-game-key table: which buttons and stick positions hold which keys.
#include "platform/input/game_controllers.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/input.h"

namespace {

// Hands MapPadToKeys made-up pad readings and compares the game keys it marks with the expected
// ones. Each reading starts from a default PadReading with at most one field changed, so a failing
// row points to a single button or stick position. The result array starts all false for every
// row; the second test sets one entry beforehand to see that it survives the mapping.
struct PadCase {
    const char* what;
    PadReading pad;
    std::vector<int> keys;  // the game keys that read down, ascending
};

PadReading With(bool PadReading::*button) {
    PadReading pad;
    pad.*button = true;
    return pad;
}

PadReading Stick(int x) {
    PadReading pad;
    pad.leftStickX = x;
    return pad;
}

TEST(PadMapping, ButtonsAndStickHoldTheirGameKeys) {
    const PadCase cases[] = {
        {"nothing", PadReading(), {}},
        {"d-pad left", With(&PadReading::dpadLeft), {kKeyLeft}},
        {"d-pad right", With(&PadReading::dpadRight), {kKeyRight}},
        {"d-pad up", With(&PadReading::dpadUp), {kKeyUp}},
        {"A", With(&PadReading::a), {kKeyEnter, kKeyUp}},
        {"Start", With(&PadReading::start), {kKeyEnter, kKeyPause}},
        {"Back", With(&PadReading::back), {kKeyEscape}},
        {"stick at the dead zone's left edge", Stick(-8000), {}},
        {"stick at the dead zone's right edge", Stick(8000), {}},
        {"stick just past it to the left", Stick(-8001), {kKeyLeft}},
        {"stick just past it to the right", Stick(8001), {kKeyRight}},
        {"stick fully left", Stick(-32768), {kKeyLeft}},
    };
    for (const PadCase& test : cases) {
        bool down[kKeyCount] = {};
        MapPadToKeys(test.pad, down);
        std::vector<int> keys;
        // Codes are collected in rising order, so a row must list its keys that way too: A expects
        // Enter before Up.
        for (int code = 0; code < kKeyCount; ++code) {
            if (down[code]) {
                keys.push_back(code);
            }
        }
        EXPECT_EQ(keys, test.keys) << test.what;
    }
}

TEST(PadMapping, KeysAlreadyDownStayDown) {
    bool down[kKeyCount] = {};
    down[kKeyEscape] = true;
    // D-pad right does not hold Escape, so Escape stays down only if the mapping leaves existing
    // entries alone.
    MapPadToKeys(With(&PadReading::dpadRight), down);
    EXPECT_TRUE(down[kKeyEscape]);
    EXPECT_TRUE(down[kKeyRight]);
}

}  // namespace
