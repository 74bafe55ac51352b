// The pause of the play screen. While paused no play frame runs: nothing moves, no
// random number is drawn and no play line is traced; the last picture stays with the
// pause text over it, shown once and then only paced, so the CPU rests.
#include "game/shell/pause.h"

#include "game/objects/objects.h"
#include "game/shell/frame_timer.h"
#include "game/shell/shell.h"
#include "game/shell/trace.h"
#include "platform/audio/sound.h"

namespace {

constexpr uint32_t kPausedPassMs = 30;
// In the level intro's face, which the back buffer still holds, and in its places.
constexpr int kPauseTitleX = 0;
constexpr int kPauseTitleY = 178;
constexpr int kPauseHintX = 0;
constexpr int kPauseHintY = 230;
constexpr uint32_t kPauseColour = 255;  // red

bool g_Paused = false;
bool g_PauseOnFocusLoss = true;
// The pause picture has been drawn and flipped since play paused: nothing changes on
// the screen after that until play goes on.
bool g_PausePictureShown = false;

bool Pressed(int key) {
    return g_Input.GetKeyState(key) == kStatePressed;
}

void SetPaused(bool paused, const char* why) {
    g_Paused = paused;
    g_PausePictureShown = false;
    if (!paused) {
        EndWalkAfterPause();
    }
    PauseSound(paused);
    TracePause(paused, why);
}

// Pauses or resumes as the keys and the focus say; false when play goes on.
bool UpdatePause() {
    if (g_Input.DeviceLost()) {
        // The KeyStates are frozen while the device is lost, so no key counts now. In
        // live play a lost focus pauses; input scripts keep their focus lines as they
        // always were, and those never pause.
        if (!g_Paused && g_PauseOnFocusLoss && !g_Input.ReadsScript()) {
            SetPaused(true, "focus");
        }
        return g_Paused;
    }
    if (!g_Paused) {
        if (Pressed(kKeyPause)) {
            SetPaused(true, "key");
        }
        return g_Paused;
    }
    if (Pressed(kKeyPause) || Pressed(kKeyEnter)) {
        SetPaused(false, "key");
    }
    return g_Paused;
}

void DrawPausePicture() {
    Surface* back = g_Screen->GetBack();
    back->AcquireDC();
    back->SelectFont();
    back->DrawText(kPauseTitleX, kPauseTitleY, "Pause", kPauseColour);
    back->DrawText(kPauseHintX, kPauseHintY, "Weiter mit P oder Enter", kPauseColour);
    back->ReleaseDC();
}

}  // namespace

void SetPauseOnFocusLoss(bool pause) {
    g_PauseOnFocusLoss = pause;
}

bool RunPausedPass(int32_t* next) {
    if (!UpdatePause()) {
        return false;
    }
    if (g_FrameTimer != nullptr) {
        g_FrameTimer->Restart();
    }
    // As in play, only a fresh press of Escape ends the game.
    if (Pressed(kKeyEscape)) {
        *next = STATE_SHUTDOWN;
        return true;
    }
    // The picture is drawn and shown once; every later pass flips it unchanged, so a
    // paused game costs next to nothing and still counts its flips as before.
    if (!g_PausePictureShown) {
        DrawPausePicture();
        g_Screen->Flip();
        g_PausePictureShown = true;
    } else {
        g_Screen->FlipUnchanged();
    }
    if (g_FrameTimer != nullptr) {
        g_FrameTimer->WaitUntil(kPausedPassMs);
    }
    *next = STATE_PLAY;
    return true;
}
