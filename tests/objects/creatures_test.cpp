// The Crawler, Wanderer and Flyer on tiny levels: their probes, turns and random
// decisions, update by update.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/objects.h"
#include "game/services/random.h"
#include "tests/objects/test_helpers.h"
#include "tests/support/installed_level.h"

namespace {

// Spawns creatures into global pools, runs the update functions a known number of times and
// compares position, velocity, sequence and frame with values worked out by hand. Tiles are 32
// pixels square, so a character's column and row in a level map times 32 give its pixel position.
// A level is installed before the updates run, because they probe its tiles; timers, directions
// and speeds are overridden after the spawn, which sets them. Where chance decides, crt::srand and
// a ReferenceRandom get the same seed, and the test draws from the second in the order the game
// code draws from the first.
class Creatures : public ::testing::Test {
  protected:
    void SetUp() override {
        // The pools outlive a test, so their slots are cleared before the set-up functions run.
        // The tests rely on their first spawn landing in slot 0.
        for (GameObject& o : g_Crawlers) o.Reset();
        for (GameObject& o : g_Wanderers) o.Reset();
        for (GameObject& o : g_Flyers) o.Reset();
        SetUpCrawlers();
        SetUpWanderers();
        SetUpFlyers();
    }
    void TearDown() override {
        ReleaseCrawlers();
        ReleaseWanderers();
        ReleaseFlyers();
    }
};

// ---- Crawler

TEST_F(Creatures, CrawlerShuttlesBetweenWalls) {
    InstalledLevel level({
        "..........",
        "#..C....#.",
        "##########",
    });
    // The floor row starts at y 64, so a crawler at y 32 stands on it. It starts out moving left
    // at 2 pixels per update.
    SpawnCrawler(96, 32);
    const GameObject& crawler = g_Crawlers[0];
    std::vector<int32_t> xs;
    for (int i = 0; i < 300; ++i) {
        UpdateCrawlers();
        xs.push_back(crawler.x);
        ASSERT_GE(crawler.x, 32) << "never steps into the left wall";
        ASSERT_LE(crawler.x + crawler.width, 256) << "never steps into the right wall";
        EXPECT_EQ(crawler.y, 32);
    }
    // 96 down to the wall's edge at 32 in 32 updates, then straight back.
    EXPECT_EQ(xs[31], 32);
    EXPECT_EQ(xs[32], 34);
    // The crawler is 64 pixels wide: 160 pixels of travel from x 32 take 80 updates and put its
    // right edge at 192 + 64 = 256.
    EXPECT_EQ(xs[31 + 80], 192);  // right edge meets the wall at 256
    EXPECT_EQ(xs[32 + 80], 190);
    EXPECT_EQ(xs[31 + 160], 32);
    // A step of 2 between all neighbouring updates, the turns included, shows that a turn costs no
    // time: it reverses and moves in the same update.
    for (size_t i = 1; i < xs.size(); ++i) {
        EXPECT_EQ(std::abs(xs[i] - xs[i - 1]), 2);
    }
}

TEST_F(Creatures, CrawlerReversesAtALedgeTwoPixelsPastItsEdge) {
    InstalledLevel level({
        "..........",
        "....C.....",
        "..########",
    });
    // The ground begins in column 2, at x 64, so after 32 updates of 2 pixels the crawler's left
    // edge is exactly level with it.
    SpawnCrawler(128, 32);
    std::vector<int32_t> xs;
    for (int i = 0; i < 36; ++i) {
        UpdateCrawlers();
        xs.push_back(g_Crawlers[0].x);
    }
    EXPECT_EQ(xs[31], 64);
    EXPECT_EQ(xs[32], 62) << "the leading corner passes the ledge's edge by 2";
    EXPECT_EQ(xs[33], 64) << "and it walks straight back";
    EXPECT_EQ(xs[34], 66);
    EXPECT_EQ(g_Crawlers[0].sequence, 1);
}

TEST_F(Creatures, CrawlerInTheAirReversesEveryUpdate) {
    InstalledLevel level(std::vector<std::string>(4, ".........."));
    SpawnCrawler(96, 32);
    // With no ground under it the first update already turns the leftward start around, hence 98
    // before 96.
    for (int i = 0; i < 10; ++i) {
        UpdateCrawlers();
        EXPECT_EQ(g_Crawlers[0].x, i % 2 == 0 ? 98 : 96);
    }
}

TEST_F(Creatures, CrawlerPassesHazardExitAndSignTiles) {
    // Beside it: a hazard, an exit and a sign in the rows it covers; under it they
    // are ground.
    InstalledLevel level({
        "..........",
        ".H.C..E.S.",
        "..HEESSHH.",
    });
    SpawnCrawler(96, 32);
    std::vector<int32_t> xs;
    // One hundred updates cover a turn at each end: 17 going left from 96 to 62, 82 going right
    // from 62 to 226, and the first step back.
    for (int i = 0; i < 100; ++i) {
        UpdateCrawlers();
        xs.push_back(g_Crawlers[0].x);
    }
    // Moving left it passes the hazard beside it and turns only at the ledge at x 64;
    // moving right it passes the exit and the sign and turns at the ledge at 288.
    EXPECT_EQ(xs[16], 62);
    EXPECT_EQ(xs[17], 64);
    // The right edge is at 226 + 64 = 290, again 2 pixels past the end of the ground.
    EXPECT_EQ(xs[98], 226);
    EXPECT_EQ(xs[99], 224);
}

TEST_F(Creatures, CrawlerChoosesItsSequenceOnlyWhenItChanges) {
    InstalledLevel level({
        "..........",
        "#C........",
        "##########",
    });
    // The wall fills column 0, so the crawler at x 32 turns right in its first update, which
    // changes the sequence.
    SpawnCrawler(32, 32);
    g_Crawlers[0].frame = 0;
    std::vector<int32_t> frames;
    for (int i = 0; i < 13; ++i) {
        UpdateCrawlers();
        frames.push_back(g_Crawlers[0].frame);
    }
    // Moving right runs through frames 4 to 7, each held for four updates, and wraps from 7 to 4.
    // Choosing the sequence anew in each update would keep restarting it and the frames could not
    // advance like this.
    EXPECT_EQ(frames, (std::vector<int32_t>{5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7, 4}));
}

TEST_F(Creatures, FreshCrawlerMovingLeftJustAnimates) {
    InstalledLevel level({
        "..........",
        ".....C....",
        "##########",
    });
    SpawnCrawler(160, 32);
    std::vector<int32_t> frames;
    for (int i = 0; i < 5; ++i) {
        UpdateCrawlers();
        frames.push_back(g_Crawlers[0].frame);
    }
    // No sequence change happens here, and frame 0 is seen three times, not four, before frame 1
    // follows.
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 0, 0, 1, 1}));
}

// ---- Wanderer

// Predicts one decision from the reference generator.
struct Decision {
    // The timer is 15 to 30 updates, the direction 0 for right or 2 for left, and walking 0 or 1.
    // Direction plus walking is the sequence, so the four combinations give 0 to 3 without a
    // clash.
    int32_t timer, direction, walking;
};

// Draws timer, direction and walking in that order; separate statements fix it, and swapping two
// would predict other values. Draws of 20, 7 and 4 give a timer of 20 % 16 + 15 = 19, direction 0
// and walking 0: it stands facing right for 19 updates.
Decision NextDecision(ReferenceRandom& random) {
    Decision d;
    d.timer = random.Next() % 16 + 15;
    d.direction = random.Next() % 2 == 1 ? 0 : 2;
    d.walking = random.Next() % 2;
    return d;
}

TEST_F(Creatures, WandererDecidesWithThreeRandomNumbersAtItsTimer) {
    // Wide enough that 400 updates cannot reach an edge from the middle.
    std::vector<std::string> rows(4, std::string(120, '.'));
    // 400 steps of 4 pixels come to 1600 at most, less than the 1920 between the spawn point and
    // the left edge.
    rows.push_back(std::string(120, '#'));
    InstalledLevel level(rows);
    const uint32_t seed = 4242;
    crt::srand(seed);
    ReferenceRandom random(seed);
    SpawnWanderer(1920, 64);
    GameObject& wanderer = g_Wanderers[0];

    int32_t x = wanderer.x;
    int decisions = 0;
    for (int update = 0; update < 400; ++update) {
        // Must be read before the update, which reloads the timer: a value of 1 runs out in this
        // update. Update 0 is named apart because a fresh wanderer decides at once.
        const bool decides = update == 0 || wanderer.timers[kWandererDecisionTimer] == 1;
        UpdateWanderers();
        if (decides) {
            ++decisions;
            const Decision d = NextDecision(random);
            EXPECT_EQ(wanderer.vars[kWandererDirection], d.direction) << update;
            EXPECT_EQ(wanderer.vars[kWandererWalking], d.walking) << update;
            EXPECT_EQ(wanderer.timers[kWandererDecisionTimer], d.timer) << update;
        }
        // Nothing here turns it, so the velocity follows the decision.
        const int32_t want = wanderer.vars[kWandererWalking] == 0
                                 ? 0
                                 : (wanderer.vars[kWandererDirection] == 2 ? -4 : 4);
        EXPECT_EQ(wanderer.vx, want) << update;
        EXPECT_EQ(wanderer.x, x + want) << update;
        EXPECT_EQ(wanderer.sequence,
                  wanderer.vars[kWandererDirection] + wanderer.vars[kWandererWalking]);
        x = wanderer.x;
        EXPECT_EQ(wanderer.y, 64);
    }
    // The longest timer is 30 updates, so 400 / 31 = 12 is a lower bound that holds for any seed.
    EXPECT_GE(decisions, 400 / 31);
    EXPECT_EQ(crt::rand(), random.Next()) << "exactly three numbers per decision";
}

TEST_F(Creatures, WandererTurnsShowAtOnceAndTheBodyFollowsNextUpdate) {
    InstalledLevel level({
        "..........",
        "#.W.......",
        "#.........",
        "##########",
    });
    SpawnWanderer(64, 32);
    GameObject& wanderer = g_Wanderers[0];
    wanderer.timers[kWandererDecisionTimer] = 1000;  // no decisions in this test
    wanderer.vars[kWandererDirection] = 2;
    UpdateWanderers();  // 64 -> 60
    UpdateWanderers();  // 60 -> 56
    EXPECT_EQ(wanderer.x, 56);
    for (int i = 0; i < 6; ++i) {
        UpdateWanderers();
    }
    EXPECT_EQ(wanderer.x, 32) << "at the wall's edge";
    // The step still goes left although the direction has changed by the end of the update. A
    // crawler, by contrast, turns and steps back in one update.
    UpdateWanderers();
    EXPECT_EQ(wanderer.x, 28) << "dips 4 pixels into the wall for one update";
    EXPECT_EQ(wanderer.vars[kWandererDirection], 0);
    EXPECT_EQ(wanderer.sequence, 1) << "the turn shows at once";
    UpdateWanderers();
    EXPECT_EQ(wanderer.x, 32);
}

TEST_F(Creatures, StandingWandererNeverTurnsAndWalkingOneInTheAirSwings) {
    InstalledLevel level(std::vector<std::string>(5, ".........."));
    SpawnWanderer(96, 32);
    SpawnWanderer(192, 32);
    g_Wanderers[0].timers[kWandererDecisionTimer] = 1000;
    g_Wanderers[1].timers[kWandererDecisionTimer] = 1000;
    // Only the first wanderer is told to stand; the second keeps the walking state and rightward
    // direction it spawned with.
    g_Wanderers[0].vars[kWandererWalking] = 0;
    for (int i = 0; i < 8; ++i) {
        UpdateWanderers();
        EXPECT_EQ(g_Wanderers[0].x, 96);
        EXPECT_EQ(g_Wanderers[0].vars[kWandererDirection], 0);
        EXPECT_EQ(g_Wanderers[1].x, i % 2 == 0 ? 196 : 192);
    }
}

TEST_F(Creatures, WandererWalksOnAndPastHazardExitAndSignTiles) {
    InstalledLevel level({
        "..........",
        "..H.W.E.S.",
        "..........",
        "##HHEESS##",
    });
    SpawnWanderer(128, 32);
    GameObject& wanderer = g_Wanderers[0];
    // Without this the first update would make a random decision, which could stop the wanderer or
    // turn it.
    wanderer.timers[kWandererDecisionTimer] = 1000;
    for (int i = 0; i < 30; ++i) {
        UpdateWanderers();
        EXPECT_EQ(wanderer.vars[kWandererDirection], 0) << i;
    }
    // 30 updates of 4 pixels from 128, with no step lost to a turn.
    EXPECT_EQ(wanderer.x, 248);
}

// ---- Flyer

TEST_F(Creatures, FlyerSpawnsLeftOrRightByOneCoinToss) {
    crt::srand(7);
    ReferenceRandom random(7);
    // The reference is drawn once per spawn, so a second draw inside SpawnFlyer would shift the
    // expectations that follow.
    for (int i = 0; i < 20; ++i) {
        SpawnFlyer(32 * i, 0);
        EXPECT_EQ(g_Flyers[i].vx, random.Next() % 2 == 1 ? 8 : -8);
        EXPECT_EQ(g_Flyers[i].vy, 0);
    }
}

TEST_F(Creatures, FlyerTurnsDownAtAWallInACorridor) {
    InstalledLevel level({
        "#########.",
        "........#.",
        "#######.#.",
        "..........",
    });
    SpawnFlyer(0, 32);
    GameObject& flyer = g_Flyers[0];
    // The spawn tossed a coin for the direction, so the test sets its own.
    flyer.vx = 8;
    // 28 updates of 8 pixels lead to column 7, where row 2 has its gap, so the way down is open
    // there.
    for (int i = 0; i < 28; ++i) {
        UpdateFlyers();
    }
    EXPECT_EQ(flyer.x, 224);
    EXPECT_EQ(flyer.y, 32);
    UpdateFlyers();  // x + 32 meets the wall at 256: the ceiling is looked at first
    EXPECT_EQ(flyer.vx, 0);
    EXPECT_EQ(flyer.vy, 8);
    EXPECT_EQ(flyer.x, 224);
    EXPECT_EQ(flyer.y, 40) << "moves down in the same update";
}

TEST_F(Creatures, FlyerLandingBetweenTwoWallsTurnsLeft) {
    InstalledLevel level({
        "..........",
        "..........",
        "..#.#.....",
        "..#.#.....",
        "##########",
    });
    SpawnFlyer(96, 0);
    GameObject& flyer = g_Flyers[0];
    flyer.vx = 0;
    flyer.vy = 8;
    // 12 updates of 8 pixels bring the bottom edge to 96 + 32 = 128, the top of the floor.
    for (int i = 0; i < 12; ++i) {
        UpdateFlyers();
    }
    EXPECT_EQ(flyer.y, 96);
    UpdateFlyers();
    // Walls stand on both sides, in columns 2 and 4. No seed is set, so the turn to the left must
    // not hang on a coin toss.
    EXPECT_EQ(flyer.vx, -8);
    EXPECT_EQ(flyer.vy, 0);
    EXPECT_EQ(flyer.x, 88);
    EXPECT_EQ(flyer.sequence, 0);
}

TEST_F(Creatures, FlyerLandingInTheOpenTossesOneCoin) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        InstalledLevel level({
            "..........",
            "..........",
            "##########",
        });
        // Empties the pool so that this round's flyer takes slot 0 again.
        ClearFlyers();
        SpawnFlyer(96, 0);
        GameObject& flyer = g_Flyers[0];
        flyer.vx = 0;
        flyer.vy = 8;
        // Seeded after the spawn, because SpawnFlyer draws a number itself and would put the two
        // generators out of step.
        crt::srand(seed);
        ReferenceRandom random(seed);
        for (int i = 0; i < 4; ++i) {
            UpdateFlyers();
        }
        EXPECT_EQ(flyer.y, 32);
        UpdateFlyers();
        const int32_t vx = random.Next() % 2 == 1 ? 8 : -8;
        EXPECT_EQ(flyer.vx, vx) << seed;
        EXPECT_EQ(flyer.vy, 0);
        EXPECT_EQ(flyer.x, 96 + vx);
        EXPECT_EQ(crt::rand(), random.Next()) << "one call only";
    }
}

TEST_F(Creatures, FlyerIgnoresEverythingButSolid) {
    InstalledLevel level({
        "..........",
        "F.H.E.S..#",
        "..........",
    });
    SpawnFlyer(0, 32);
    g_Flyers[0].vx = 8;
    for (int i = 0; i < 30; ++i) {
        UpdateFlyers();
    }
    // It reaches the wall at 288 (x 256) in 32 updates unhindered.
    EXPECT_EQ(g_Flyers[0].x, 240);
    // At x 240 the flyer has passed the hazard, the exit and the sign but is still two updates
    // short of the wall, so no turn has given it a vertical speed.
    EXPECT_EQ(g_Flyers[0].vy, 0);
}

TEST_F(Creatures, FlyerFramesAfterAChangeOfSequence) {
    InstalledLevel level({
        "..........",
        "....F....#",
        "..........",
    });
    SpawnFlyer(128, 32);
    GameObject& flyer = g_Flyers[0];
    flyer.vx = 8;
    std::vector<int32_t> frames;
    for (int i = 0; i < 8; ++i) {
        UpdateFlyers();
        frames.push_back(flyer.frame);
    }
    // The frame changes in each update and the run 4, 3, 5, 3 repeats. Eight updates end at x 192,
    // short of the wall, so no turn restarts the sequence.
    EXPECT_EQ(frames, (std::vector<int32_t>{4, 3, 5, 3, 4, 3, 5, 3}));
}

}  // namespace
