// The shutdown state: frees sound, objects and pictures in a fixed order. It also
// runs after a failed start-up, so every step meets absent things as a no-op.
#include "game/objects/objects.h"
#include "game/shell/frame_timer.h"
#include "game/shell/shell.h"
#include "game/world/world.h"
#include "platform/audio/sound.h"

namespace {

void FreeSampleSlot(SampleSlot& slot) {
    if (slot.sample != nullptr) {
        FreeSample(slot.sample);
        slot.sample = nullptr;
    }
}

template <typename T>
void DeleteAndClear(T*& thing) {
    delete thing;
    thing = nullptr;
}

}  // namespace

int32_t ShutdownState() {
    FreeSampleSlot(g_SampleHurt);
    for (SampleSlot& slot : g_SampleDebris) {
        FreeSampleSlot(slot);
    }
    FreeSampleSlot(g_SampleBurst);
    FreeSampleSlot(g_SampleJump);
    FreeSampleSlot(g_SampleLevelStart);

    // A module still playing is freed as it is.
    for (SongSlot& slot : g_Music) {
        if (slot.song != nullptr) {
            FreeSong(slot.song);
            slot.song = nullptr;
        }
    }
    SoundClose();

    ReleasePlayer();
    ReleaseCrawlers();
    ReleaseDebris();
    ReleaseWanderers();
    ReleaseFlyers();

    DeleteAndClear(g_LifeIcon);
    DeleteAndClear(g_HudPanel);
    DeleteAndClear(g_Background);
    DestroyLevelLayers();
    DeleteAndClear(g_TileSheet);
    DeleteAndClear(g_FrameTimer);
    // Last, since it gives the display back.
    DeleteAndClear(g_Screen);
    return STATE_QUIT;
}
