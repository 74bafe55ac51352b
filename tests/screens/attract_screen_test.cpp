// The attract screen's green swirl: one dot per frame that stands still and fades
// for 1020 frames, and the ways out on Escape.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/effects/effects.h"
#include "game/shell/screens.h"
#include "game/shell/shell.h"
#include "tests/screens/headless_screen.h"
#include "tests/support/temp_folder.h"

namespace {

class AttractScreen : public testing::Test {
  protected:
    void SetUp() override {
        UseHeadlessScreen();
        FillBack(0);
        g_ColourPacker.SetUp(kFormat565);
        g_Particles.Clear();
        g_AttractAngle = 0.0f;
        g_AttractLoad = 1;
    }
    void TearDown() override { g_Particles.Clear(); }
};

TEST_F(AttractScreen, FirstDotIsGreenAtTheTopOfTheSwirl) {
    ASSERT_EQ(AttractState(), STATE_ATTRACT);
    EXPECT_EQ(g_AttractLoad, 0);
    ASSERT_EQ(g_Particles.count, 1);
    const Particle* dot = g_Particles.head;
    EXPECT_FLOAT_EQ(dot->x, 320.0f);  // sin 0 + 1 times 320
    EXPECT_FLOAT_EQ(dot->y, 192.0f);  // cos 0 times 64 plus 128
    EXPECT_EQ(dot->colour, 0x07E0u);
    EXPECT_EQ(dot->fade, 255);
    EXPECT_EQ(dot->stepsLeft, 3);  // updated once in the frame it was made
    EXPECT_FLOAT_EQ(g_AttractAngle, 0.2f);
    // Weight 255 over black: green field floor(63 * 255 / 256) = 62.
    EXPECT_EQ(g_Screen->GetBack()->GetPixel(320, 192), 62u << 5);
    EXPECT_EQ(g_Screen->GetBack()->GetPixel(321, 193), 62u << 5);
}

TEST_F(AttractScreen, TrailHoldsTheLast1019DotsFromFrame1020On) {
    for (int frame = 1; frame <= 1019; ++frame) {
        ASSERT_EQ(AttractState(), STATE_ATTRACT);
    }
    EXPECT_EQ(g_Particles.count, 1019);
    ASSERT_EQ(AttractState(), STATE_ATTRACT);
    // Frame 1020's update took the first dot's fade to 0 and freed it.
    EXPECT_EQ(g_Particles.count, 1019);
    EXPECT_EQ(g_Particles.head->fade, 1);
    EXPECT_EQ(g_Particles.tail->fade, 255);
    ASSERT_EQ(AttractState(), STATE_ATTRACT);
    EXPECT_EQ(g_Particles.count, 1019);
    for (const Particle* p = g_Particles.head; p != nullptr; p = p->next) {
        ASSERT_GE(p->x, 0.0f);
        ASSERT_LE(p->x, 640.0f);
        ASSERT_GE(p->y, 64.0f);
        ASSERT_LE(p->y, 192.0f);
    }
}

TEST_F(AttractScreen, AngleStartsAgainAfterReaching360) {
    int frames = 0;
    float last = 0.0f;
    do {
        last = g_AttractAngle;
        AttractState();
        ++frames;
        g_Particles.Clear();  // the trail itself does not matter here
    } while (g_AttractAngle > last && frames < 5000);
    EXPECT_EQ(g_AttractAngle, 0.0f);
    EXPECT_GE(last, 359.7f);
    EXPECT_NEAR(frames, 1800, 2);
}

TEST_F(AttractScreen, AnyEscapeStateButUpLeavesForTheIntro) {
    const std::string script = ScratchFile("attract_escape.txt");
    FILE* file = std::fopen(script.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("0 escape down\n2 escape up\n", file);
    std::fclose(file);
    std::string error;
    ASSERT_TRUE(g_Input.UseScript(script.c_str(), &error)) << error;

    const int expected[] = {STATE_LEVEL_INTRO, STATE_LEVEL_INTRO, STATE_LEVEL_INTRO,
                            STATE_ATTRACT};  // pressed, held, released, up
    for (int i = 0; i < 4; ++i) {
        g_Input.Update();
        const int32_t before = g_Particles.count;
        EXPECT_EQ(AttractState(), expected[i]) << "update " << i;
        EXPECT_EQ(g_Particles.count, before + 1) << "the trail is left for the intro";
        if (expected[i] == STATE_LEVEL_INTRO) {
            EXPECT_EQ(g_AttractPicture, nullptr);
            EXPECT_EQ(g_AttractLoad, 1);
        }
    }
}

}  // namespace
