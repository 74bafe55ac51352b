// Particles: motion and fading, the list's unlinking of the dead, and the blended
// drawing with one lock per list.
#include "game/effects/particle.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/surface.h"

namespace {

constexpr uint32_t kRed565 = 0xF800;

Particle* NewParticle(int32_t steps, uint16_t fade, float x = 0, float y = 0) {
    Particle* p = new Particle;
    p->Init(kRed565, x, y, 0, 0, 0, 0, 0, 0, steps, fade);
    return p;
}

// Walks the links both ways and checks they agree with head, tail and count.
std::vector<Particle*> CheckedOrder(const ParticleList& list) {
    std::vector<Particle*> forward;
    const Particle* prev = nullptr;
    for (Particle* p = list.head; p != nullptr; p = p->next) {
        EXPECT_EQ(p->prev, prev);
        forward.push_back(p);
        prev = p;
    }
    EXPECT_EQ(list.tail, prev);
    EXPECT_EQ(list.count, static_cast<int32_t>(forward.size()));
    std::vector<Particle*> backward;
    for (Particle* p = list.tail; p != nullptr; p = p->prev) {
        backward.insert(backward.begin(), p);
    }
    EXPECT_EQ(backward, forward);
    return forward;
}

TEST(Particle, MovesWithTheOldSpeedThenAccelerates) {
    Particle p;
    p.Init(1, 10.0f, 20.0f, 1.0f, 2.0f, 0.5f, 0.25f, 0.75f, 0.125f, 3, 2);
    EXPECT_EQ(p.stepsLeft, 3);
    EXPECT_EQ(p.alive, 1);
    p.Update();
    EXPECT_FLOAT_EQ(p.x, 11.0f);
    EXPECT_FLOAT_EQ(p.y, 22.0f);
    EXPECT_FLOAT_EQ(p.vx, 1.0f + 0.125f + 0.5f);  // wind + ax
    EXPECT_FLOAT_EQ(p.vy, 2.0f + 0.75f + 0.25f);  // gravity + ay
    EXPECT_EQ(p.stepsLeft, 2);
    EXPECT_EQ(p.fade, 2);
}

TEST(Particle, LivesStepsTimesFadeUpdates) {
    Particle p;
    p.Init(1, 0, 0, 0, 0, 0, 0, 0, 0, 4, 3);
    for (int i = 1; i < 12; ++i) {
        p.Update();
        ASSERT_EQ(p.alive, 1) << "update " << i;
        EXPECT_EQ(p.fade, 3 - i / 4) << "update " << i;
    }
    p.Update();
    EXPECT_EQ(p.alive, 0);
    EXPECT_EQ(p.fade, 0);
    const float x = p.x;
    p.Update();  // a dead particle stays as it is
    EXPECT_EQ(p.fade, 0);
    EXPECT_EQ(p.x, x);
}

// Fades 1 die in the next update, fades 2 survive it: the pattern says which die.
struct RemovalCase {
    const char* name;
    std::vector<uint16_t> fades;
};

class ParticleListRemoval : public testing::TestWithParam<RemovalCase> {};

TEST_P(ParticleListRemoval, KeepsLinksHeadTailAndCountConsistent) {
    ParticleList list;
    std::vector<Particle*> survivors;
    for (uint16_t fade : GetParam().fades) {
        Particle* p = NewParticle(1, fade);
        list.Append(p);
        if (fade > 1) {
            survivors.push_back(p);
        }
    }
    CheckedOrder(list);
    list.Update();
    EXPECT_EQ(CheckedOrder(list), survivors);
    // The survivors can still be appended to and cleared.
    list.Append(NewParticle(1, 5));
    EXPECT_EQ(CheckedOrder(list).size(), survivors.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, ParticleListRemoval,
    testing::Values(RemovalCase{"Head", {1, 2, 2}}, RemovalCase{"Tail", {2, 2, 1}},
                    RemovalCase{"Only", {1}}, RemovalCase{"Neighbours", {2, 1, 1, 1, 2}},
                    RemovalCase{"HeadAndNext", {1, 1, 2}}, RemovalCase{"TailAndPrev", {2, 1, 1}},
                    RemovalCase{"All", {1, 1, 1}}, RemovalCase{"Alternate", {1, 2, 1, 2, 1}}),
    [](const testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

TEST(ParticleList, ClearFreesEverythingAndEmptiesTheList) {
    ParticleList list;
    list.Append(NewParticle(1, 10));
    list.Clear();
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
    EXPECT_EQ(list.count, 0);
    list.Append(NewParticle(1, 10));
    list.Append(NewParticle(1, 10));
    list.Clear();
    EXPECT_EQ(CheckedOrder(list).size(), 0u);
}

TEST(ParticleList, EmptyListDoesNotTouchTheTarget) {
    ParticleList list;
    // With no particles the target is neither locked nor drawn: a null one is fine.
    list.Draw(nullptr, 0, 0);
    list.Append(NewParticle(1, 1));
    list.Update();
    ASSERT_EQ(list.count, 0);
    list.Draw(nullptr, 0, 0);
}

TEST(ParticleList, DrawsInsideOneBalancedLock) {
    Surface target;
    ASSERT_TRUE(target.Create(8, 8));
    ParticleList list;
    list.Append(NewParticle(1, 255, 1, 1));
    list.Append(NewParticle(1, 255, 4, 4));
    list.Draw(&target, 0, 0);
    EXPECT_EQ(target.GetLockCount(), 0);
    EXPECT_NE(target.GetPixel(1, 1), 0u);
    EXPECT_NE(target.GetPixel(5, 5), 0u);
}

// A red spark with steps 1 and fade 100 over black: drawn with weights 100, 99 ... 1,
// then freed by the update that takes its fade to 0.
TEST(ParticleList, SparkFadesOneWeightPerUpdate) {
    Surface target;
    ASSERT_TRUE(target.Create(8, 8));
    ParticleList list;
    list.Append(NewParticle(1, 100, 2.0f, 3.0f));
    for (int weight = 100; weight >= 1; --weight) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                target.PutPixel(x, y, 0);
            }
        }
        list.Draw(&target, 0, 0);
        const uint32_t expected = static_cast<uint32_t>((31 * weight / 256) << 11);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool covered = (x == 2 || x == 3) && (y == 3 || y == 4);
                ASSERT_EQ(target.GetPixel(x, y), covered ? expected : 0u)
                    << "weight " << weight << " at " << x << "," << y;
            }
        }
        list.Update();
        ASSERT_EQ(list.count, weight > 1 ? 1 : 0) << "after weight " << weight;
    }
}

TEST(ParticleList, BlendsOverTheOldPixelAndNewerOverOlder) {
    Surface target;
    ASSERT_TRUE(target.Create(4, 4));
    const uint32_t grey = (16u << 11) | (32u << 5) | 16u;
    target.PutPixel(0, 0, grey);
    ParticleList list;
    list.Append(NewParticle(1, 128));  // red, half weight
    Particle* blue = new Particle;
    blue->Init(0x001F, 0, 0, 0, 0, 0, 0, 0, 0, 1, 64);  // blue over it, quarter weight
    list.Append(blue);
    list.Draw(&target, 0, 0);
    // Red: 16 + floor(15 * 128 / 256) = 23; green: 32 + floor(-32 * 128 / 256) = 16;
    // blue: 16 + floor(-16 * 128 / 256) = 8. Then the blue dot: red 23 + floor(-23 * 64 / 256)
    // = 17, green 16 + floor(-16 * 64 / 256) = 12, blue 8 + floor(23 * 64 / 256) = 13.
    EXPECT_EQ(target.GetPixel(0, 0), (17u << 11) | (12u << 5) | 13u);
}

TEST(ParticleList, DrawsAtTheTruncatedPositionLessTheCamera) {
    Surface target;
    ASSERT_TRUE(target.Create(8, 8));
    ParticleList list;
    list.Append(NewParticle(1, 255, -0.5f, 105.9f));  // truncates to (0, 105)
    list.Append(NewParticle(1, 255, 6.5f, 99.0f));    // (6, 99): half of it above the target
    list.Draw(&target, 0, 100);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool first = x <= 1 && (y == 5 || y == 6);
            const bool second = x >= 6 && y == 0;
            EXPECT_EQ(target.GetPixel(x, y) != 0, first || second) << x << "," << y;
        }
    }
}

// Many particles piled on a few pixels, dead and far-off ones among them, drawn
// after appending, after an update that moves them and frees some, and after more
// appends: each picture must be that of drawing the particles one by one.
TEST(ParticleList, ManyOverlappingParticlesBlendInListOrder) {
    ParticleList list;
    uint32_t seed = 11;
    auto next = [&seed] {
        seed = seed * 214013u + 2531011u;
        return (seed >> 16) & 0x7FFF;
    };
    auto append = [&](int n) {
        for (int i = 0; i < n; ++i) {
            Particle* p = new Particle;
            const float x = static_cast<float>(static_cast<int>(next() % 8) - 1) + 0.5f;
            const float y = static_cast<float>(static_cast<int>(next() % 7) - 1) + 0.25f;
            p->Init((next() << 1) & 0xFFFF, x + 10, y + 20, 0.5f, -0.75f, 0, 0, 0.25f, 0, 1,
                    static_cast<uint16_t>(1 + next() % 255));
            if (i % 97 == 0) {
                p->alive = 0;
            } else if (i % 89 == 0) {
                p->x = 3.0e9f;
            }
            list.Append(p);
        }
    };
    auto expectDrawnInOrder = [&](const char* when) {
        Surface drawn;
        Surface reference;
        ASSERT_TRUE(drawn.Create(6, 5));
        ASSERT_TRUE(reference.Create(6, 5));
        list.Draw(&drawn, 10, 20);
        reference.Lock();
        for (Particle* p = list.head; p != nullptr; p = p->next) {
            p->Draw(&reference, 10, 20);
        }
        reference.Unlock();
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 6; ++x) {
                ASSERT_EQ(drawn.GetPixel(x, y), reference.GetPixel(x, y))
                    << when << " at " << x << "," << y;
            }
        }
    };
    append(1500);
    expectDrawnInOrder("after appending");
    const int32_t before = list.count;
    list.Update();
    ASSERT_LT(list.count, before) << "the update should have freed the faintest";
    expectDrawnInOrder("after an update");
    append(300);
    expectDrawnInOrder("after more appends");
}

// Links set by hand that hold more particles than the count says: the update and
// the draw still follow the links, as they always have, and write nothing astray.
TEST(ParticleList, FollowsTheLinksBeyondTheCount) {
    ParticleList list;
    list.Append(NewParticle(10, 200, 1, 1));
    Particle* extra = NewParticle(10, 100, 4, 2);
    extra->prev = list.tail;
    list.tail->next = extra;
    list.tail = extra;  // count stays 1
    list.Update();
    Surface drawn;
    Surface reference;
    ASSERT_TRUE(drawn.Create(8, 8));
    ASSERT_TRUE(reference.Create(8, 8));
    list.Draw(&drawn, 0, 0);
    for (Particle* p = list.head; p != nullptr; p = p->next) {
        p->Draw(&reference, 0, 0);
    }
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            ASSERT_EQ(drawn.GetPixel(x, y), reference.GetPixel(x, y)) << x << "," << y;
        }
    }
    EXPECT_NE(drawn.GetPixel(4, 2), 0u) << "the particle past the count is drawn";
    list.Clear();
}

// Particles are freed and made again in any order, past the size of one block of
// nodes: no two live particles may ever share memory.
TEST(ParticleList, NodesGivenBackAreNeverHandedOutTwice) {
    std::vector<Particle*> live;
    for (int i = 0; i < 10000; ++i) {
        live.push_back(new Particle);
    }
    for (size_t i = 0; i < live.size(); i += 3) {
        delete live[i];
        live[i] = nullptr;
    }
    for (Particle*& p : live) {
        if (p == nullptr) {
            p = new (std::nothrow) Particle;
            ASSERT_NE(p, nullptr);
        }
    }
    for (size_t i = 0; i < live.size(); ++i) {
        live[i]->Init(static_cast<uint32_t>(i), 0, 0, 0, 0, 0, 0, 0, 0, 1, 1);
    }
    for (size_t i = 0; i < live.size(); ++i) {
        ASSERT_EQ(live[i]->colour, static_cast<uint32_t>(i))
            << "particle " << i << " shares its memory";
        delete live[i];
    }
}

}  // namespace
