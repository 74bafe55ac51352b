// Dialog 101 read back out of launcher.exe's resources, as Windows finds it, and compared value
// by value with the launcher's layout: the template's header, its font and its three controls.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A standard dialog template is a sequence of 16-bit words: sz_Or_Ord fields are either
// 0xFFFF and an ordinal, or a zero-ended UTF-16 string (an empty one is "none").
struct TemplateReader {
    const std::uint8_t* data;
    std::size_t size;
    // Byte offset from the start of the template. It can end up past size, because Word advances
    // it even when nothing was left to read.
    std::size_t at = 0;

    // A read past the end fails the test but touches no memory outside the template: it yields 0
    // and the parse goes on. That 0 also ends the string loop in NameOrOrdinal.
    std::uint16_t Word() {
        EXPECT_LE(at + 2, size) << "the template ends early";
        std::uint16_t value = 0;
        if (at + 2 <= size) {
            std::memcpy(&value, data + at, 2);
        }
        at += 2;
        return value;
    }
    std::uint32_t Dword() {
        // The low word comes first. Reading it in its own statement fixes the order, since the two
        // operands of | may be evaluated either way round.
        const std::uint32_t low = Word();
        return low | (static_cast<std::uint32_t>(Word()) << 16);
    }
    std::int16_t Short() { return static_cast<std::int16_t>(Word()); }
    // Rounds up to a multiple of 4, counted from the template's start: 18 becomes 20, while 20
    // stays.
    void AlignToDword() { at = (at + 3) & ~static_cast<std::size_t>(3); }

    // An ordinal as "#N", a string as itself (ASCII in every field here).
    std::string NameOrOrdinal() {
        // The first word decides the form. 0xFFFF means one more word, the ordinal; 0 is the empty
        // string and takes no further word.
        const std::uint16_t first = Word();
        if (first == 0xFFFF) {
            return "#" + std::to_string(Word());
        }
        std::string text;
        // The loop's step reads the closing zero too, so the reader is left on the field that
        // follows.
        for (std::uint16_t c = first; c != 0; c = Word()) {
            text += static_cast<char>(c);
        }
        return text;
    }
};

struct Control {
    std::uint32_t style, extendedStyle;
    int x, y, width, height, id;
    std::string windowClass, text;
    std::uint16_t extraBytes;
};

// Without DS_SETFONT in the style, pointSize stays 0 and face empty.
struct DialogTemplate {
    std::uint32_t style, extendedStyle;
    int x, y, width, height;
    std::string menu, windowClass, caption, face;
    int pointSize;
    std::vector<Control> controls;
};

// Strings vary in length, so no field has a fixed offset: the reads must keep the template's
// order, and one skipped or added shifts everything after it.
DialogTemplate ReadDialogTemplate(const void* bytes, std::size_t size) {
    TemplateReader reader{static_cast<const std::uint8_t*>(bytes), size};
    DialogTemplate dialog{};
    dialog.style = reader.Dword();
    dialog.extendedStyle = reader.Dword();
    const int count = reader.Word();
    dialog.x = reader.Short();
    dialog.y = reader.Short();
    dialog.width = reader.Short();
    dialog.height = reader.Short();
    dialog.menu = reader.NameOrOrdinal();
    dialog.windowClass = reader.NameOrOrdinal();
    dialog.caption = reader.NameOrOrdinal();
    // The font fields are present only when this style bit is set; read without it, they would
    // swallow the start of the first control.
    if (dialog.style & DS_SETFONT) {
        dialog.pointSize = reader.Word();
        dialog.face = reader.NameOrOrdinal();
    }
    for (int i = 0; i < count; ++i) {
        // Each control starts on a 4-byte boundary, and the strings before it can end 2 bytes
        // short of one.
        reader.AlignToDword();
        Control control{};
        control.style = reader.Dword();
        control.extendedStyle = reader.Dword();
        control.x = reader.Short();
        control.y = reader.Short();
        control.width = reader.Short();
        control.height = reader.Short();
        // Sign-extended, so that the id word 0xFFFF compares as the -1 of the label.
        control.id = static_cast<std::int16_t>(reader.Word());
        control.windowClass = reader.NameOrOrdinal();
        control.text = reader.NameOrOrdinal();
        control.extraBytes = reader.Word();
        reader.at += control.extraBytes;
        dialog.controls.push_back(control);
    }
    EXPECT_LE(reader.at, size);
    return dialog;
}

class LauncherTemplate : public ::testing::Test {
  protected:
    void SetUp() override {
        // Mapped as data: the resources can be read without running the launcher's code.
        module = LoadLibraryExA(LAUNCHER_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr) << "cannot open " << LAUNCHER_EXE;
    }
    void TearDown() override {
        // TearDown runs even after the assertion in SetUp has failed, and module is then null.
        if (module != nullptr) {
            FreeLibrary(module);
        }
    }
    HMODULE module = nullptr;
};

TEST_F(LauncherTemplate, IsDialog101InGermanInTheStandardFormat) {
    const WORD german = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);
    HRSRC found =
        FindResourceExA(module, MAKEINTRESOURCEA(5) /* RT_DIALOG */, MAKEINTRESOURCEA(101), german);
    ASSERT_NE(found, nullptr) << "no dialog 101 in German (Germany)";
    HGLOBAL loaded = LoadResource(module, found);
    ASSERT_NE(loaded, nullptr);
    // The bytes belong to the loaded module and need no release, but are valid only until TearDown
    // frees it.
    const void* bytes = LockResource(loaded);
    const DWORD size = SizeofResource(module, found);
    // The header check below copies four bytes.
    ASSERT_GE(size, 4u);
    // An extended template starts with the words 1 and 0xFFFF.
    std::uint16_t head[2];
    std::memcpy(head, bytes, sizeof head);
    EXPECT_FALSE(head[0] == 1 && head[1] == 0xFFFF) << "the template is in the extended format";

    const DialogTemplate dialog = ReadDialogTemplate(bytes, size);
    EXPECT_EQ(dialog.style, 0x80C800C0u);
    EXPECT_EQ(dialog.extendedStyle, 0u);
    EXPECT_EQ(dialog.x, 0);
    EXPECT_EQ(dialog.y, 0);
    EXPECT_EQ(dialog.width, 120);
    EXPECT_EQ(dialog.height, 77);
    EXPECT_EQ(dialog.menu, "");
    EXPECT_EQ(dialog.windowClass, "");
    EXPECT_EQ(dialog.caption, "Dialog");
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.face, "MS Sans Serif");

    // The predefined classes by their ordinals: 0x80 button, 0x81 edit, 0x82 static.
    struct Expected {
        // Class ordinals are written in decimal, as NameOrOrdinal gives them: 0x81 is "#129".
        int id;
        const char* windowClass;
        const char* text;
        int x, y, width, height;
        std::uint32_t style;
    };
    const Expected expected[] = {
        {1000, "#129", "", 48, 16, 32, 16, 0x50810080u},
        {-1, "#130", "Level:", 16, 16, 32, 16, 0x50020000u},
        {1001, "#128", "Start!", 16, 48, 96, 16, 0x50010000u},
    };
    // Controls are compared by position, so their order counts too. A wrong number stops the test
    // here, before the loop could index past the end.
    ASSERT_EQ(dialog.controls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Control& control = dialog.controls[i];
        SCOPED_TRACE("control " + std::to_string(i));
        EXPECT_EQ(control.id, expected[i].id);
        EXPECT_EQ(control.windowClass, expected[i].windowClass);
        EXPECT_EQ(control.text, expected[i].text);
        EXPECT_EQ(control.x, expected[i].x);
        EXPECT_EQ(control.y, expected[i].y);
        EXPECT_EQ(control.width, expected[i].width);
        EXPECT_EQ(control.height, expected[i].height);
        EXPECT_EQ(control.style, expected[i].style);
        EXPECT_EQ(control.extendedStyle, 0u);
        EXPECT_EQ(control.extraBytes, 0u);
    }
}

TEST_F(LauncherTemplate, HasNoOtherDialog101) {
    // Only the German template: no neutral or English copy that Windows could pick instead.
    int languages = 0;
    // The callback must convert to a plain function pointer and so cannot capture; the counter's
    // address travels through the LONG_PTR argument instead.
    EnumResourceLanguagesA(
        module, MAKEINTRESOURCEA(5), MAKEINTRESOURCEA(101),
        [](HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR count) -> BOOL {
            EXPECT_EQ(language, MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
            ++*reinterpret_cast<int*>(count);
            // TRUE keeps the enumeration going, so a second language would be counted as well.
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&languages));
    // Also fails when the enumeration finds nothing, as the count then stays 0.
    EXPECT_EQ(languages, 1);
}

}  // namespace
