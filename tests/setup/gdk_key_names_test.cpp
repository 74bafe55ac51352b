// Every key the setup dialog can write is a name the game reads back as the same key.
#include "setup/gdk_key_names.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include "platform/input/key_names.h"

TEST(GdkKeyNames, EveryNameIsSdlsOwnSpelling) {
    int named = 0;
    // Every GDK key value up to the Latin-1 range and the function-key block.
    for (unsigned keyval = 0x20; keyval <= 0xffff; ++keyval) {
        const std::string name = SdlKeyNameOfGdkKey(keyval);
        if (name.empty()) {
            continue;
        }
        ++named;
        EXPECT_EQ(LookUpKeyName(name), name) << "GDK key " << gdk_keyval_name(keyval);
        EXPECT_EQ(name.find_first_of(",#"), std::string::npos);
    }
    EXPECT_GT(named, 150);
}

TEST(GdkKeyNames, TheDefaultsAndCharacters) {
    const std::pair<unsigned, const char*> cases[] = {
        {GDK_KEY_Left, "Left"},
        {GDK_KEY_Return, "Return"},
        {GDK_KEY_Print, "PrintScreen"},
        {GDK_KEY_p, "P"},
        {GDK_KEY_P, "P"},
        {GDK_KEY_F12, "F12"},
        {GDK_KEY_1, "1"},
        {GDK_KEY_adiaeresis, "ä"},
        {GDK_KEY_KP_Enter, "Keypad Enter"},
        {GDK_KEY_Control_L, "Left Ctrl"},
        {GDK_KEY_comma, ""},
        {GDK_KEY_numbersign, ""},
        {GDK_KEY_VoidSymbol, ""},
    };
    for (const auto& [keyval, name] : cases) {
        EXPECT_EQ(SdlKeyNameOfGdkKey(keyval), name) << gdk_keyval_name(keyval);
    }
}

// The keys the file cannot hold say why; others only that they cannot be taken.
TEST(GdkKeyNames, AKeyThatCannotBeNamedSaysWhy) {
    const std::pair<unsigned, const char*> cases[] = {
        {GDK_KEY_numbersign,
         "Die Taste # kann nicht belegt werden: In der Einstellungsdatei beginnt # einen "
         "Kommentar."},
        {GDK_KEY_comma,
         "Die Taste , kann nicht belegt werden: In der Einstellungsdatei trennt das Komma die "
         "Tasten."},
        {GDK_KEY_VoidSymbol, "Diese Taste kann nicht belegt werden."},
    };
    for (const auto& [keyval, text] : cases) {
        EXPECT_EQ(SdlKeyNameOfGdkKey(keyval), "") << gdk_keyval_name(keyval);
        EXPECT_EQ(UnnamedKeyText(keyval), text) << gdk_keyval_name(keyval);
    }
}
