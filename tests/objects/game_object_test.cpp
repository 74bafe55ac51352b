// The sprite record: overlap, countdown, motion, animation modes, flags, drawing,
// copies and release.
#include "game/objects/game_object.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/objects/object_pool.h"
#include "platform/graphics/surface.h"
#include "tests/support/box_object.h"

namespace {

// Drives a GameObject by hand, without a running game, and compares its public fields and drawn
// pixels with values worked out beforehand. Tables of cases cover overlap and animation; the
// remaining tests step one object through a short sequence of calls. Animation cases build a
// sequence, choose it, and then record the frame after each Animate call. The drawing and copy
// tests cut their pictures from a small sheet made in memory. Objects that own pictures or
// sequence lists are released by hand, and a copy is released before its prototype.
struct OverlapCase {
    const char* name;
    GameObject a;
    GameObject b;
    bool overlaps;
};

TEST(GameObjectOverlaps, HalfOpenRectangles) {
    const OverlapCase cases[] = {
        {"right edge meets left edge", Box(0, 0, 32, 32), Box(32, 0, 32, 32), false},
        {"one pixel in", Box(0, 0, 32, 32), Box(31, 0, 32, 32), true},
        {"bottom edge meets top edge", Box(0, 0, 32, 32), Box(0, 32, 32, 32), false},
        {"one pixel down into it", Box(0, 0, 32, 32), Box(0, 31, 32, 32), true},
        {"corner to corner", Box(0, 0, 32, 32), Box(32, 32, 32, 32), false},
        {"corner pixel shared", Box(0, 0, 32, 32), Box(31, 31, 32, 32), true},
        {"inside", Box(0, 0, 64, 64), Box(10, 10, 4, 4), true},
        {"zero width inside", Box(0, 0, 64, 64), Box(10, 10, 0, 4), false},
        {"negative height inside", Box(0, 0, 64, 64), Box(10, 10, 4, -4), false},
        {"left of it", Box(100, 0, 32, 32), Box(0, 0, 32, 32), false},
        {"negative coordinates", Box(-40, -40, 32, 32), Box(-9, -9, 4, 4), true},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(c.a.Overlaps(&c.b), c.overlaps) << c.name;
        // Overlap must not depend on which object asks, so each pair is checked both ways. This
        // also puts the zero-width and negative-height boxes in both roles.
        EXPECT_EQ(c.b.Overlaps(&c.a), c.overlaps) << c.name << " (swapped)";
    }
    EXPECT_FALSE(Box(0, 0, 32, 32).Overlaps(nullptr));
}

TEST(GameObjectCountDown, StopsAtZeroAndLeavesNegativeTimers) {
    GameObject object;
    // CountDown returns the value after the decrement, so a timer of 3 gives 2, 1, 0 and then
    // rests at 0.
    object.timers[3] = 3;
    std::vector<int32_t> seen;
    for (int i = 0; i < 5; ++i) {
        seen.push_back(object.CountDown(3));
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 1, 0, 0, 0}));
    // A negative timer is neither counted nor pulled up to 0, so a test for exactly 0 will not
    // fire for it.
    object.timers[15] = -5;
    EXPECT_EQ(object.CountDown(15), -5);
    EXPECT_EQ(object.timers[15], -5);
}

TEST(GameObjectMove, PositionMovesBeforeAcceleration) {
    GameObject object;
    object.x = 10;
    object.vx = 3;
    object.ax = -1;
    object.ay = 1;
    // The old velocity moves the object before the acceleration changes it: x goes 10 + 3 = 13 and
    // vx drops to 2, so the second call gives 15. In the same way vy becomes 1 in the first call,
    // but y moves only in the second.
    object.Move();
    EXPECT_EQ(object.y, 0);
    EXPECT_EQ(object.vy, 1);
    EXPECT_EQ(object.x, 13);
    EXPECT_EQ(object.vx, 2);
    object.Move();
    EXPECT_EQ(object.y, 1);
    EXPECT_EQ(object.x, 15);
}

TEST(GameObjectFlags, HideAndShowTouchOnlyVisible) {
    GameObject object;
    // Several other bits are set along with Visible, 0x100 among them, so a Hide or Show that
    // assigned the whole word would be noticed.
    object.flags = AnimSequence | AnimStopAtEnd | CopyOfPrototype | Visible | 0x100;
    object.Hide();
    EXPECT_EQ(object.flags, AnimSequence | AnimStopAtEnd | CopyOfPrototype | 0x100u);
    object.Show();
    EXPECT_EQ(object.flags, AnimSequence | AnimStopAtEnd | CopyOfPrototype | Visible | 0x100u);
}

struct AnimationCase {
    const char* name;
    uint32_t flags;
    int32_t ticksPerStep;
    std::vector<int32_t> entries;  // the sequence chosen (built with these entries)
    // The list starts with the second entry, because the first Animate after ChooseSequence
    // already steps. For entries 3, 4, 5 at four ticks that gives four 4s, four 5s, and only then
    // the 3s.
    std::vector<int32_t> frames;   // frame after each Animate
};

TEST(GameObjectAnimate, FramesAfterChooseSequence) {
    const AnimationCase cases[] = {
        {"four ticks per step",
         AnimSequence,
         4,
         {3, 4, 5},
         {4, 4, 4, 4, 5, 5, 5, 5, 3, 3, 3, 3, 4}},
        {"one entry", AnimSequence, 1, {0}, {0, 0, 0}},
        {"ticks 0 steps every call", AnimSequence, 0, {1, 2}, {2, 1, 2, 1}},
        {"-1 inside ends the sequence", AnimSequence, 1, {0, -1, -1}, {0, 0, 0}},
        {"-1 in the middle", AnimSequence, 1, {5, 6, -1, 9}, {6, 5, 6, 5}},
        {"stop at end", AnimSequence | AnimStopAtEnd, 1, {6, 7}, {7, 7, 7, 7}},
        {"first frame wins over the rest",
         AnimFirstFrame | AnimCycle | AnimSequence,
         1,
         {3, 4},
         {0, 0}},
        {"no mode", 0, 1, {3, 4}, {9, 9}},
    };
    for (const AnimationCase& c : cases) {
        GameObject object;
        object.flags = c.flags;
        // The frame starts at 9 so that an untouched frame can be told apart: the case without a
        // mode must still show 9 after each Animate.
        object.frame = 9;
        object.SetTicksPerStep(c.ticksPerStep);
        object.BuildSequence(2, static_cast<int32_t>(c.entries.size()), c.entries.data());
        object.ChooseSequence(2);
        EXPECT_EQ(object.frame, 9) << c.name << ": ChooseSequence keeps the frame";
        // ChooseSequence loads tick with the full step length, so the next Animate moves on at
        // once instead of waiting out a step.
        EXPECT_EQ(object.tick, c.ticksPerStep) << c.name;
        std::vector<int32_t> seen;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            object.Animate();
            seen.push_back(object.frame);
        }
        EXPECT_EQ(seen, c.frames) << c.name;
        object.Release();
    }
}

TEST(GameObjectAnimate, StopAtEndSetsFinishedAtTheEnd) {
    GameObject object;
    object.flags = AnimSequence | AnimStopAtEnd;
    object.SetTicksPerStep(1);
    const int32_t entries[] = {6, 7};
    object.BuildSequence(0, 2, entries);
    object.ChooseSequence(0);
    object.Animate();
    // The first Animate moves from 6 to 7, the last entry, but does not finish yet. Only the next
    // step, which finds nothing after it, sets finished and leaves sequencePos at 1.
    EXPECT_EQ(object.finished, 0);
    object.Animate();
    EXPECT_EQ(object.finished, 1);
    EXPECT_EQ(object.sequencePos, 1);
    object.Release();
}

TEST(GameObjectAnimate, CycleWrapsAtFrameCount) {
    GameObject object;
    object.flags = AnimCycle;
    object.frameCount = 3;
    // No sequence is chosen here, so tick is not preloaded: the first call still shows frame 0 and
    // the second steps to 1. After that each frame lasts two calls, and 2 wraps to 0 because
    // frameCount is 3.
    object.SetTicksPerStep(2);
    std::vector<int32_t> seen;
    for (int i = 0; i < 7; ++i) {
        object.Animate();
        seen.push_back(object.frame);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 1, 2, 2, 0, 0}));
}

// The sequences of the kinds, from the pool table, as each kind shows them after a
// change of sequence.
struct KindAnimationCase {
    const char* name;
    PoolKind kind;
    int32_t sequence;
    // As above, the second entry shows first. Debris row 2 shows 9, 10 and 11 twice each before it
    // reaches 8.
    std::vector<int32_t> frames;
};

TEST(GameObjectAnimate, KindSequencesFromThePoolTable) {
    const KindAnimationCase cases[] = {
        {"Crawler moving right", kPoolCrawlers, 1, {5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7, 4}},
        {"Crawler moving left", kPoolCrawlers, 0, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 0}},
        {"Wanderer walking right", kPoolWanderers, 1, {1, 1, 1, 1, 2, 2, 2, 2, 0, 0, 0, 0, 1}},
        {"Wanderer standing left", kPoolWanderers, 2, {3, 3, 3, 3, 3}},
        {"Flyer flying left", kPoolFlyers, 0, {1, 2, 1, 0, 1, 2, 1, 0}},
        {"Flyer flying right", kPoolFlyers, 1, {4, 3, 5, 3, 4, 3, 5, 3}},
        {"player walking left", kPoolPlayer, 4, {7, 7, 7, 8, 8, 8, 9, 9, 9, 6, 6, 6, 7}},
        {"player rising right", kPoolPlayer, 1, {4, 4, 4, 4}},
        {"player falling left", kPoolPlayer, 6, {11, 11, 11, 11}},
        {"player standing left", kPoolPlayer, 7, {6, 6, 6, 6}},
        {"debris row 2", kPoolDebris, 2, {9, 9, 10, 10, 11, 11, 8, 8, 9}},
    };
    for (const KindAnimationCase& c : cases) {
        const PoolDescription& d = g_PoolDescriptions[c.kind];
        GameObject object;
        object.flags = AnimSequence | Visible;
        for (int32_t s = 0; s < d.sequenceCount; ++s) {
            // All sequences of a kind are built with the same entryCount, so each list in the
            // table must supply that many entries.
            object.BuildSequence(s, d.entryCount, d.sequences[s]);
        }
        object.SetTicksPerStep(d.ticksPerStep);
        object.ChooseSequence(c.sequence);
        std::vector<int32_t> seen;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            object.Animate();
            seen.push_back(object.frame);
        }
        EXPECT_EQ(seen, c.frames) << c.name;
        object.Release();
    }
}

// A sheet of two 4 x 4 frames side by side: frame 0 has a key colour in its top-left
// corner and one pixel of colour 0x1234 at (1, 2); frame 1 is all 0x0F0F.
void MakeSheet(Surface& sheet) {
    // ASSERT_TRUE works only in a function returning void, and on failure it leaves just this
    // helper; the calling test carries on.
    ASSERT_TRUE(sheet.Create(8, 4));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            sheet.PutPixel(x, y, x < 4 ? 0xF81F : 0x0F0F);
        }
    }
    // This has to follow the fill, which would otherwise paint the pixel over with 0xF81F.
    sheet.PutPixel(1, 2, 0x1234);
}

TEST(GameObjectDraw, CutFramesDrawKeyedAtCameraOffset) {
    Surface sheet;
    MakeSheet(sheet);
    GameObject object;
    object.SetUp(20, 30, 4, 4, 2, AnimSequence | Visible, nullptr);
    object.CutFrame(&sheet, 0, 0, 0, -1);
    object.CutFrame(&sheet, 1, 1, 0, -1);
    ASSERT_NE(object.frames[1], nullptr);
    // The frame's colour key equals the sheet's colour in the top-left corner of the cell it was
    // cut from.
    EXPECT_EQ(object.frames[0]->GetColourKey(), 0xF81Fu);
    EXPECT_EQ(object.frames[1]->GetPixel(0, 0), 0x0F0Fu);

    Surface target;
    ASSERT_TRUE(target.Create(16, 16));
    // The screen position is the object's position minus the camera's: 20 - 15 = 5 and 30 - 27 =
    // 3. The marked pixel (1, 2) therefore appears at (6, 5).
    object.Draw(&target, 15, 27);  // lands at (5, 3)
    EXPECT_EQ(target.GetPixel(6, 5), 0x1234u);
    EXPECT_EQ(target.GetPixel(5, 3), 0u) << "key colour is transparent";

    object.Hide();
    object.PlaceAt(15, 27);  // would land at (0, 0)
    object.Draw(&target, 15, 27);
    // The first draw covered only x 5 to 8 and y 3 to 6, so (1, 2) is still 0 unless the hidden
    // object was drawn.
    EXPECT_EQ(target.GetPixel(1, 2), 0u) << "a hidden object draws nothing";
    object.Release();
}

TEST(GameObjectCopy, CopiesEveryFieldAndSharesPictures) {
    Surface sheet;
    MakeSheet(sheet);
    GameObject prototype;
    prototype.SetUp(0, 0, 4, 4, 2, AnimSequence | Visible, nullptr);
    prototype.CutFrame(&sheet, 0, 0, 0, -1);
    const int32_t entries[] = {0, 1};
    prototype.BuildSequence(0, 2, entries);
    prototype.SetTicksPerStep(3);
    prototype.vars[5] = 7;
    prototype.timers[1] = 9;
    prototype.state = 2;
    prototype.finished = 1;

    GameObject copy;
    copy.CopyFrom(prototype);
    // CopyOfPrototype is the one flag the copy gains over its prototype.
    EXPECT_EQ(copy.flags, AnimSequence | Visible | CopyOfPrototype);
    EXPECT_EQ(copy.vars[5], 7);
    EXPECT_EQ(copy.timers[1], 9);
    EXPECT_EQ(copy.state, 2);
    EXPECT_EQ(copy.finished, 1);
    EXPECT_EQ(copy.ticksPerStep, 3);
    EXPECT_EQ(copy.frameCount, 2);
    // The pointers themselves are equal: copies borrow the prototype's pictures and lists, so the
    // prototype must not be released while a copy is still in use.
    EXPECT_EQ(copy.frames[0], prototype.frames[0]);
    EXPECT_EQ(copy.sequences[0], prototype.sequences[0]);

    // Releasing the copy only resets it; the prototype's frames stay drawable.
    copy.Release();
    EXPECT_EQ(copy.frames[0], nullptr);
    EXPECT_EQ(copy.flags, 0u);
    Surface target;
    ASSERT_TRUE(target.Create(8, 8));
    prototype.PlaceAt(2, 2);
    prototype.Draw(&target, 0, 0);
    // With the object at (2, 2) and the camera at 0, the marked pixel (1, 2) lands at (3, 4).
    EXPECT_EQ(target.GetPixel(3, 4), 0x1234u);

    // The prototype frees its pictures once; after the reset a second release has
    // nothing left to free.
    prototype.Release();
    for (Surface* frame : prototype.frames) {
        EXPECT_EQ(frame, nullptr);
    }
    for (int32_t* list : prototype.sequences) {
        EXPECT_EQ(list, nullptr);
    }
    EXPECT_EQ(prototype.vars[5], 0);
    prototype.Release();
    EXPECT_EQ(prototype.frameCount, 0);
}

TEST(GameObjectSetUp, ResetsAndMakesBlankFramesOfTheObjectSize) {
    GameObject object;
    // Stale values are planted first, to show that SetUp clears them rather than relying on a
    // fresh object.
    object.vars[3] = 5;
    object.timers[0] = 4;
    object.SetUp(7, 8, 16, 24, 3, AnimSequence | Visible, nullptr);
    EXPECT_EQ(object.vars[3], 0);
    EXPECT_EQ(object.timers[0], 0);
    EXPECT_EQ(object.x, 7);
    EXPECT_EQ(object.y, 8);
    EXPECT_EQ(object.frameCount, 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(object.frames[i], nullptr);
        EXPECT_EQ(object.frames[i]->GetWidth(), 16);
        EXPECT_EQ(object.frames[i]->GetHeight(), 24);
    }
    // Slots from frameCount upwards stay null.
    EXPECT_EQ(object.frames[3], nullptr);
    object.Release();

    GameObject none;
    // A frame count of 0 makes no pictures at all, so even the first slot is null.
    none.SetUp(0, 0, 16, 16, 0, Visible, nullptr);
    EXPECT_EQ(none.frames[0], nullptr);
}

}  // namespace
