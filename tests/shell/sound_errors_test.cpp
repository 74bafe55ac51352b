/*
 * Compares SoundErrorText with fixed wording, where doubled and trailing spaces count. Codes 0 and
 * 19 have texts of their own; 20, the first beyond them, a negative and a huge code all give
 * "Unknown error".
 */
#include "game/shell/sound_errors.h"

#include <gtest/gtest.h>

#include <string>

TEST(SoundErrorText, GivesTheTextOfEveryCodeAndUnknownOutside) {
    const struct {
        int code;
        std::string text;
    } cases[] = {
        {0, "No errors"},
        {1, "Cannot call this command after FSOUND_Init.  Call FSOUND_Close first."},
        {3, "Error initializing output device."},
        {12, "Not enough memory "},
        {19, "Recording not supported on this device"},
        {20, "Unknown error"},
        {-1, "Unknown error"},
        {1 << 30, "Unknown error"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SoundErrorText(c.code), c.text) << "code " << c.code;
    }
}
