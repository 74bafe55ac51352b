// The Crawler: patrols sideways at 2 pixels per update and reverses at walls and
// ledges (the rules' CrawlerSpeed); no gravity, no random choices.
#include "game/objects/crawler.h"

#include "game/objects/object_pool.h"
#include "game/objects/objects.h"
#include "game/objects/probes.h"
#include "game/rules/creature_moves.h"

namespace {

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
        crawler.vx = CrawlerSpeed(MainLayerGrid(), BodyOf(crawler), crawler.vx);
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
