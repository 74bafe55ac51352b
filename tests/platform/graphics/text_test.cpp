// Text through the device context: Latin-1, exact colour, the selected font's life.
#include <gtest/gtest.h>

#include "platform/graphics/font.h"
#include "platform/graphics/surface.h"

namespace {

constexpr uint16_t kBackdrop = 0x0841;

struct Ink {
    int count = 0;
    int top = 1 << 30;
    int bottom = -1;
    int left = 1 << 30;
    int right = -1;
    bool onlyColour = true;
};

Ink Measure(const Surface& target, uint16_t colour) {
    Ink ink;
    for (int y = 0; y < target.GetHeight(); ++y) {
        for (int x = 0; x < target.GetWidth(); ++x) {
            const uint32_t value = target.GetPixel(x, y);
            if (value == kBackdrop) {
                continue;
            }
            if (value != colour) {
                ink.onlyColour = false;
            }
            ++ink.count;
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    }
    return ink;
}

void Clear(Surface* target) {
    for (int y = 0; y < target->GetHeight(); ++y) {
        for (int x = 0; x < target->GetWidth(); ++x) {
            target->PutPixel(x, y, kBackdrop);
        }
    }
}

// Draws with the intro's font held in the context, as the level intro does.
Ink DrawIntroText(Surface* target, const char* latin1) {
    Clear(target);
    target->AcquireDC();
    target->SelectFont();
    target->DrawText(0, 0, latin1, 255);
    target->ReleaseDC();
    return Measure(*target, 0xF800);
}

TEST(SurfaceText, LatinOneIsDrawnInOnlyTheGivenColour) {
    Surface target;
    ASSERT_TRUE(target.Create(640, 100));
    ASSERT_TRUE(target.ChangeFont("Comic Sans MS", 16, 64, 700));
    const Ink ink = DrawIntroText(&target,
                                  "N\xE4"
                                  "chster Level:");
    EXPECT_GT(ink.count, 500);
    EXPECT_TRUE(ink.onlyColour) << "antialiased or wrongly coloured pixels";
    // About the height asked: the capitals fill most of a 64-pixel cell.
    EXPECT_GT(ink.bottom - ink.top, 30);
    EXPECT_LT(ink.bottom, 64);

    // The a-umlaut carries two dots above the a: more ink, and higher up.
    const Ink umlaut = DrawIntroText(&target, "\xE4");
    const Ink plain = DrawIntroText(&target, "a");
    EXPECT_GT(umlaut.count, plain.count);
    EXPECT_LT(umlaut.top, plain.top - 3);
}

TEST(SurfaceText, TheSelectedFontLastsUntilTheOutermostRelease) {
    Surface target;
    ASSERT_TRUE(target.Create(400, 80));
    ASSERT_TRUE(target.ChangeFont("Comic Sans MS", 16, 64, 700));
    const Ink big = DrawIntroText(&target, "Level");

    // Without a selection the small default face is used.
    Clear(&target);
    target.DrawText(0, 0, "Level", 0x00FF00);
    const Ink small = Measure(target, 0x07E0);
    EXPECT_GT(small.count, 20);
    EXPECT_TRUE(small.onlyColour);
    EXPECT_LT(small.bottom - small.top, (big.bottom - big.top) / 2);

    // Selected inside a nested acquisition: still in use after the inner release.
    Clear(&target);
    target.AcquireDC();
    target.AcquireDC();
    target.SelectFont();
    target.ReleaseDC();
    target.DrawText(0, 0, "Level", 255);
    target.ReleaseDC();
    const Ink nested = Measure(target, 0xF800);
    EXPECT_EQ(nested.bottom - nested.top, big.bottom - big.top);

    // After the outermost release the selection is gone.
    Clear(&target);
    target.DrawText(0, 0, "Level", 255);
    EXPECT_EQ(Measure(target, 0xF800).bottom - Measure(target, 0xF800).top,
              small.bottom - small.top);
}

TEST(SurfaceText, TextIsClippedAndColoursFollowTheFormat) {
    Surface target;
    ASSERT_TRUE(target.Create(200, 40, kFormat555));
    Clear(&target);
    target.SetClipRect(Rect{10, 5, 60, 15});
    target.DrawText(0, 0, "Auf dem Schild steht:", 0xFF0000);
    const Ink ink = Measure(target, 0x001F);
    EXPECT_GT(ink.count, 0);
    EXPECT_TRUE(ink.onlyColour);
    EXPECT_GE(ink.left, 10);
    EXPECT_LT(ink.right, 60);
    EXPECT_GE(ink.top, 5);
    EXPECT_LT(ink.bottom, 15);
}

TEST(SurfaceText, AnUnknownFamilyFallsBackToAnInstalledFace) {
    Font font;
    EXPECT_TRUE(font.Create("No Such Family 12345", 0, 20, 400));
    EXPECT_FALSE(font.IsEmpty());
    EXPECT_FALSE(font.Create("DejaVu Sans", 0, 0, 400));
    EXPECT_TRUE(font.IsEmpty());
}

}  // namespace
