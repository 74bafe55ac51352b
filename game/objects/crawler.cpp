// The Crawler: patrols sideways at 2 pixels per update and reverses at walls and
// ledges; no gravity, no random choices.
#include "game/objects/crawler.h"

#include "game/objects/object_pool.h"
#include "game/objects/objects.h"
#include "game/objects/probes.h"

namespace {

constexpr int32_t kCrawlerSpeed = 2;
constexpr int32_t kCrawlerLeftSequence = 0;
constexpr int32_t kCrawlerRightSequence = 1;

Pool Crawlers() {
    return GetPool(kPoolCrawlers);
}

}  // namespace

void SetUpCrawlers() {
    SetUpPool(Crawlers());
}

void SpawnCrawler(int32_t x, int32_t y) {
    GameObject* crawler = SpawnInPool(Crawlers(), x, y);
    if (crawler != nullptr) {
        crawler->vx = -kCrawlerSpeed;  // every Crawler sets off to the left
    }
}

void ClearCrawlers() {
    ClearPool(Crawlers());
}

void UpdateCrawlers() {
    for (GameObject& crawler : g_Crawlers) {
        if (crawler.state == 0) {
            continue;
        }
        // Reversing before the move keeps it out of walls: it turns at the wall's edge.
        if (crawler.vx < 0) {
            if (ProbesMeetSolid(crawler, kLeftProbes) ||
                ProbeTile(crawler, kLeftFootProbe) == Empty) {
                crawler.vx = -crawler.vx;
            }
        } else if (crawler.vx > 0) {
            if (ProbesMeetSolid(crawler, kRightProbes) ||
                ProbeTile(crawler, kRightFootProbe) == Empty) {
                crawler.vx = -crawler.vx;
            }
        }
        const int32_t wanted = crawler.vx >= 0 ? kCrawlerRightSequence : kCrawlerLeftSequence;
        if (wanted != crawler.sequence) {
            crawler.ChooseSequence(wanted);
        }
        crawler.Move();
        crawler.Animate();
    }
}

void DrawCrawlers() {
    DrawPool(Crawlers());
}

void ReleaseCrawlers() {
    ReleasePool(Crawlers());
}
