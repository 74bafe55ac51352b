// The game's Latin-1 texts as UTF-8 for the system's message boxes.
#include "platform/system/latin1.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageText, LatinOneBecomesUtf8) {
    EXPECT_EQ(Latin1ToUtf8("N\xE4"
                           "chster Level:"),
              "N\xC3\xA4"
              "chster Level:");
    EXPECT_EQ(Latin1ToUtf8("Ung\xFCltiger \xDF\xFF"), "Ung\xC3\xBCltiger \xC3\x9F\xC3\xBF");
    EXPECT_EQ(Latin1ToUtf8(nullptr), "");
}

}  // namespace
