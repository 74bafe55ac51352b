// Strict UTF-8: the forms a loose reader takes for other characters are not UTF-8, a path in
// Latin-1 becomes valid UTF-8, and a terminal sees no control byte.
#include "settings/utf8_text.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8Text, OnlyTheShortestFormOfACharacterIsUtf8) {
    const struct {
        std::string text;
        bool utf8;
    } cases[] = {
        {"", true},
        {"Bilder/M\xC3\xBCll \xE2\x82\xAC \xF0\x9F\x98\x80", true},
        {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF, the last character
        {"\xC0\xAC", false},          // the comma, overlong in two bytes
        {"\xE0\x80\xAC", false},      // and in three
        {"\xF0\x80\x80\xAC", false},  // and in four
        {"\xC1\xBF", false},
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"M\xFCll", false},  // Latin-1
        {"\xC3", false},     // cut short
        {"\xE2\x82", false},
        {"\x80", false},  // a continuation byte alone
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUtf8(c.text), c.utf8) << testing::PrintToString(c.text);
        // Whatever came in, what comes out is UTF-8, and UTF-8 comes out as it went in.
        EXPECT_TRUE(IsUtf8(ToUtf8(c.text))) << testing::PrintToString(c.text);
        if (c.utf8) {
            EXPECT_EQ(ToUtf8(c.text), c.text);
        }
    }
}

TEST(Utf8Text, BytesThatAreNotUtf8AreReadAsLatin1) {
    EXPECT_EQ(ToUtf8("/tmp/Bilder \xE4\xF6\xFC\xDF"),
              "/tmp/Bilder \xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F");
    // Valid UTF-8 beside Latin-1 in one name keeps its characters.
    EXPECT_EQ(ToUtf8("\xC3\xA4-\xE4"), "\xC3\xA4-\xC3\xA4");
}

TEST(Utf8Text, ATerminalSeesNoControlByte) {
    EXPECT_EQ(EscapeForTerminal("a\x1B[2Jb"), "a\\x1B[2Jb");
    EXPECT_EQ(EscapeForTerminal(std::string("a\0b\n\x7F", 5)), "a\\x00b\\x0A\\x7F");
    // C1 controls in UTF-8 and bytes that are not UTF-8 at all; characters stay.
    EXPECT_EQ(EscapeForTerminal("\xC2\x9B"
                                "1m \xC2\xA0\xC3\xBC \xFC"),
              "\\xC2\\x9B"
              "1m \xC2\xA0\xC3\xBC \\xFC");
}

}  // namespace
