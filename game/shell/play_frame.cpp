// One play frame: update everything, then draw it back to front, flip and pace the
// frame to 30 ms; while paused, a paused pass instead.
#include "game/effects/effects.h"
#include "game/objects/objects.h"
#include "game/shell/frame_timer.h"
#include "game/shell/hud.h"
#include "game/shell/pause.h"
#include "game/shell/shell.h"
#include "game/shell/trace.h"
#include "game/world/world.h"

namespace {

constexpr uint32_t kFrameMs = 30;
constexpr int kSignTitleX = 64;
constexpr int kSignTitleY = 128;
constexpr int kSignTextX = 64;
constexpr int kSignTextY = 160;
constexpr uint32_t kSignColour = 0xFF0000;  // blue

void DrawLayer(int index, Surface* back) {
    if (g_Layers[index] != nullptr) {
        g_Layers[index]->Draw(back, kTileDrawKeyed, 0);
    }
}

}  // namespace

int32_t PlayState() {
    int32_t result = STATE_PLAY;
    if (RunPausedPass(&result)) {
        return result;
    }
    if (g_FrameTimer != nullptr) {
        g_FrameTimer->Restart();
    }

    g_Particles.Update();
    UpdatePlayer(result);
    UpdateCrawlers();
    UpdateWanderers();
    UpdateFlyers();
    UpdateDebris();
    TracePlayFrame(result);

    // Only a fresh press ends the game: Escape still held from an earlier screen
    // must be let go first. The frame is then neither drawn nor paced.
    if (g_Input.GetKeyState(kKeyEscape) == kStatePressed) {
        return STATE_SHUTDOWN;
    }

    Surface* back = g_Screen->GetBack();
    if (g_Background != nullptr) {
        g_Background->Draw(back);
    }
    DrawLayer(kBackLayer, back);
    // The particles live in world pixels and stand behind the main layer.
    int32_t cameraX = 0;
    int32_t cameraY = 0;
    if (g_Layers[kBackLayer] != nullptr) {
        cameraX = g_Layers[kBackLayer]->GetPositionX();
        cameraY = g_Layers[kBackLayer]->GetPositionY();
    }
    g_Particles.Draw(back, cameraX, cameraY);
    DrawLayer(kMainLayer, back);
    DrawPlayer();
    DrawCrawlers();
    DrawWanderers();
    DrawFlyers();
    DrawDebris();
    DrawLayer(kFrontLayer, back);

    // In the frame that finishes the last level g_Level is already past the table,
    // and that frame shows no sign text.
    if (g_SignVisible != 0 && g_Level >= 0 && g_Level < kLevelCount) {
        back->DrawText(kSignTitleX, kSignTitleY, "Auf dem Schild steht:", kSignColour);
        back->DrawText(kSignTextX, kSignTextY, g_SignTexts[g_Level], kSignColour);
    }
    DrawHud();

    g_Screen->Flip();
    if (g_FrameTimer != nullptr) {
        g_FrameTimer->WaitUntil(kFrameMs);
    }
    return result;
}
