// Debris: the burst's random numbers, the pool limit, the speed limit, bounces and
// their clinks, friction, sparks, the rest test and the life limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/effects/effects.h"
#include "game/objects/objects.h"
#include "game/services/random.h"
#include "tests/objects/test_helpers.h"
#include "tests/support/installed_level.h"

namespace {

// Puts pieces into the global debris pool, singly or as a burst of up to ten, runs UpdateDebris
// and checks slots, speeds, sounds and particles. The expected numbers follow from the steps of an
// update: an expired life ends the piece before it moves, gravity adds 1 to vy before the speed is
// cut to 16, and a piece whose two speeds are 0 afterwards leaves play. Tests of chance seed the
// game's generator and a ReferenceRandom alike and replay the draws in order, so a draw added,
// dropped or moved in the game code makes them fail.
class Debris : public ::testing::Test {
  protected:
    void SetUp() override {
        for (GameObject& o : g_Debris) o.Reset();
        SetUpDebris();
        // Sparks take their colour from this packer, so it needs a pixel format before a piece is
        // updated.
        g_ColourPacker.SetUp(kFormat565);
        g_Particles.Clear();
    }
    void TearDown() override {
        ReleaseDebris();
        g_Particles.Clear();
    }
};

// Counts by the in-use flag, since a slot stays in the array after its piece has left play.
int PiecesInPlay() {
    return static_cast<int>(
        std::count_if(std::begin(g_Debris), std::end(g_Debris),
                      [](const GameObject& o) { return o.vars[kDebrisInUse] != 0; }));
}

bool IsClink(const std::string& file) {
    return file == "media/snd3.wav" || file == "media/snd4.wav" || file == "media/snd5.wav";
}

TEST_F(Debris, BurstDrawsFiveNumbersPerPieceInOrder) {
    GameObject source;
    source.x = 100;
    source.y = 200;
    source.width = 32;
    source.height = 48;
    crt::srand(99);
    ReferenceRandom random(99);
    SoundCapture capture;
    BurstDebris(source);
    ASSERT_EQ(PiecesInPlay(), 10);
    // The draws run x, y, vx, vy, sequence for one piece before the next begins. The position
    // takes the size plus one as modulus, so the far edge is included: 32 wide gives offsets 0 to
    // 32. vx spans -128 to 128 and vy -128 to -2, so each piece starts upwards.
    for (int i = 0; i < 10; ++i) {
        const GameObject& piece = g_Debris[i];
        EXPECT_EQ(piece.x, 100 + random.Next() % 33) << i;
        EXPECT_EQ(piece.y, 200 + random.Next() % 49) << i;
        EXPECT_EQ(piece.vx, random.Next() % 257 - 128) << i;
        EXPECT_EQ(piece.vy, random.Next() % 127 - 128) << i;
        EXPECT_EQ(piece.sequence, random.Next() % 4) << i;
        EXPECT_LT(piece.vy, -1) << i;
        EXPECT_EQ(piece.timers[kDebrisLife], 150);
        EXPECT_EQ(piece.vars[kDebrisLastX], 0);
    }
    EXPECT_EQ(capture.Sounds(), (std::vector<std::string>{"media/snd2.wav"}));
}

TEST_F(Debris, BurstOfAPointPutsEveryPieceAtIt) {
    GameObject source;
    source.x = -7;
    source.y = 33;
    BurstDebris(source);
    // A source without width or height leaves a modulus of 1, and any number % 1 is 0, so no piece
    // is scattered.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(g_Debris[i].x, -7);
        EXPECT_EQ(g_Debris[i].y, 33);
    }
}

TEST_F(Debris, BurstWith25InPlaySpawnsSevenAndStillSounds) {
    for (int i = 0; i < 25; ++i) {
        SpawnDebrisPiece(0, 0, 0, 0, 0);
    }
    GameObject source;
    source.width = 16;
    source.height = 16;
    source.x = 500;
    SoundCapture capture;
    BurstDebris(source);
    // The pool holds 32 pieces, so three of the burst's ten are dropped. Slots 25 to 31 take the
    // rest, and those already in play are not replaced.
    EXPECT_EQ(PiecesInPlay(), 32);
    EXPECT_GE(g_Debris[25].x, 500);
    EXPECT_GE(g_Debris[31].x, 500);
    EXPECT_EQ(capture.Sounds(), (std::vector<std::string>{"media/snd2.wav"}));
}

TEST_F(Debris, FirstUpdateCutsTheSpeedTo16) {
    InstalledLevel level(std::vector<std::string>(20, std::string(20, '.')));
    SpawnDebrisPiece(320, 400, -128, -128, 1);
    SpawnDebrisPiece(100, 400, 128, -2, 1);
    UpdateDebris();
    EXPECT_EQ(g_Debris[0].vx, -16);
    // Gravity comes first: -128 + 1 = -127, then cut to -16. The other order would leave -15.
    EXPECT_EQ(g_Debris[0].vy, -16);
    EXPECT_EQ(g_Debris[0].x, 304);
    EXPECT_EQ(g_Debris[0].y, 384);
    EXPECT_EQ(g_Debris[0].vars[kDebrisLastX], 320);
    EXPECT_EQ(g_Debris[1].vx, 16);
    // Within the limit only gravity acts: -2 + 1 = -1.
    EXPECT_EQ(g_Debris[1].vy, -1);
}

TEST_F(Debris, WallBouncesHalveTheSpeedDownToRest) {
    // A floor between two walls, 64 pixels of room for the 16-pixel piece.
    InstalledLevel level({
        "#..#",
        "#..#",
        "####",
    });
    // The floor is at y 64, so the 16-pixel piece lies on it at y 48. Gravity makes vy 1 in each
    // update and the bounce turns it back to 0.
    SpawnDebrisPiece(40, 48, 16, 0, 0);
    SoundCapture capture;
    std::vector<int32_t> speeds{16};
    int updates = 0;
    while (g_Debris[0].vars[kDebrisInUse] != 0 && updates < 150) {
        UpdateDebris();
        ++updates;
        EXPECT_EQ(g_Debris[0].y, 48) << "lies on the floor";
        if (g_Debris[0].vx != speeds.back()) {
            speeds.push_back(g_Debris[0].vx);
        }
    }
    // Each wall hit gives -(vx / 2) in whole numbers, so the last one turns 1 into 0. Between hits
    // the speed holds, because friction needs a vy of 0 after gravity and here it is 1.
    EXPECT_EQ(speeds, (std::vector<int32_t>{16, -8, 4, -2, 1, 0}));
    EXPECT_EQ(g_Debris[0].vars[kDebrisInUse], 0) << "rests once both speeds are 0";
    EXPECT_LT(updates, 150);
    // The floor is met in every update, the walls five times.
    const std::vector<std::string> sounds = capture.Sounds();
    EXPECT_EQ(static_cast<int>(sounds.size()), updates + 5);
    EXPECT_TRUE(std::all_of(sounds.begin(), sounds.end(), IsClink));
}

TEST_F(Debris, FrictionTakesTheSignFromBeforeTheBounce) {
    InstalledLevel level({
        "......",
        "#.....",
        "#.....",
        "......",
    });
    // Rising at -1 beside the wall: vy is 0 after gravity, so friction applies.
    SpawnDebrisPiece(32, 40, -5, -1, 0);
    UpdateDebris();
    EXPECT_EQ(g_Debris[0].vx, 3) << "-(-5 / 2) = 2, then +1 for the leftward sign";
    // The same in the open: friction alone.
    SpawnDebrisPiece(96, 40, -5, -1, 0);
    UpdateDebris();
    // The first piece is still in play, so this one is in slot 1. Friction moves the speed one
    // step towards 0: -5 + 1 = -4.
    EXPECT_EQ(g_Debris[1].vx, -4);
}

TEST_F(Debris, PieceOnAFloorWithoutSpeedSoundsOnceAndLeaves) {
    InstalledLevel level({
        "....",
        "....",
        "####",
    });
    SpawnDebrisPiece(40, 48, 0, 0, 0);
    SoundCapture capture;
    // Gravity gives vy 1, the floor halves it to 0 with a clink, and both speeds are then 0, all
    // in one update.
    UpdateDebris();
    EXPECT_EQ(g_Debris[0].vars[kDebrisInUse], 0);
    const std::vector<std::string> sounds = capture.Sounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_TRUE(IsClink(sounds[0]));
}

TEST_F(Debris, BounceClinkIsChosenByOneRandomNumber) {
    InstalledLevel level({
        "....",
        "....",
        "####",
    });
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        ClearDebris();
        g_Particles.Clear();
        SpawnDebrisPiece(40, 48, 0, 0, 0);
        // Seeding after the spawn makes the clink the first number drawn, and % 3 maps it to snd3,
        // snd4 or snd5.
        crt::srand(seed);
        ReferenceRandom random(seed);
        SoundCapture capture;
        UpdateDebris();
        const int clink = random.Next() % 3;
        EXPECT_EQ(capture.Sounds(),
                  (std::vector<std::string>{"media/snd" + std::to_string(3 + clink) + ".wav"}));
    }
}

TEST_F(Debris, FourRedSparksPerPieceRightOfAndBelowItsCentre) {
    InstalledLevel level(std::vector<std::string>(20, std::string(20, '.')));
    SpawnDebrisPiece(100, 100, 3, -10, 0);
    SpawnDebrisPiece(300, 200, -3, -10, 0);
    crt::srand(5);
    ReferenceRandom random(5);
    // Neither piece touches a tile, so no clink draws a number and the whole series goes to the
    // sparks.
    UpdateDebris();
    ASSERT_EQ(g_Particles.count, 8);
    const uint32_t red = static_cast<uint32_t>(g_ColourPacker.Pack(255, 0, 0));
    const int32_t centres[2][2] = {{108, 108}, {308, 208}};  // before the move
    int i = 0;
    for (const Particle* p = g_Particles.head; p != nullptr; p = p->next, ++i) {
        // Particles are listed in the order they were made, four per piece, so i / 4 finds the
        // piece. Each takes x, then y, at 4 to 10 pixels from the centre: 112 to 118 for the first
        // piece.
        const int32_t* c = centres[i / 4];
        EXPECT_EQ(p->x, static_cast<float>(c[0] + 4 + random.Next() % 7)) << i;
        EXPECT_EQ(p->y, static_cast<float>(c[1] + 4 + random.Next() % 7)) << i;
        EXPECT_EQ(p->colour, red);
        EXPECT_EQ(p->vy, 1.0f);
        EXPECT_EQ(p->vx, 0.0f);
        EXPECT_EQ(p->gravity, 0.2f);
        EXPECT_EQ(p->steps, 1);
        EXPECT_EQ(p->fade, 100);
    }
}

TEST_F(Debris, LifeEndsAtTheStartOfThe151stUpdate) {
    InstalledLevel level(std::vector<std::string>(20, std::string(20, '.')));
    SpawnDebrisPiece(0, -100000, 0, 10, 0);  // falls for ever through open space
    SpawnDebrisPiece(50, -100000, 0, 10, 0);
    // A longer life keeps the second piece in play when the first one's runs out.
    g_Debris[1].timers[kDebrisLife] = 200;
    for (int i = 0; i < 150; ++i) {
        UpdateDebris();
    }
    EXPECT_EQ(g_Debris[0].vars[kDebrisInUse], 1);
    EXPECT_EQ(g_Debris[0].timers[kDebrisLife], 0);
    const int32_t y0 = g_Debris[0].y;
    const int32_t y1 = g_Debris[1].y;
    UpdateDebris();
    EXPECT_EQ(g_Debris[0].vars[kDebrisInUse], 0);
    EXPECT_EQ(g_Debris[0].y, y0) << "taken out before it moves";
    // By now gravity has brought vy from 10 up to the limit of 16.
    EXPECT_EQ(g_Debris[1].y, y1 + 16) << "the pieces after it are still updated";
}

TEST_F(Debris, PieceThrownStraightUpRestsAtTheTop) {
    InstalledLevel level(std::vector<std::string>(20, std::string(20, '.')));
    SpawnDebrisPiece(300, 400, 0, -6, 0);
    int updates = 0;
    while (g_Debris[0].vars[kDebrisInUse] != 0 && updates < 150) {
        UpdateDebris();
        ++updates;
    }
    EXPECT_EQ(updates, 6);
    // Gravity acts before the move, so the first step is 5, not 6. In the sixth update vy reaches
    // 0 with vx already 0, and the piece leaves play in mid-air at y 385.
    EXPECT_EQ(g_Debris[0].y, 400 - 5 - 4 - 3 - 2 - 1);
}

}  // namespace
