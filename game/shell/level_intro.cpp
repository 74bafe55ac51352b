// The level intro: switches the music, resets the objects, loads the level and shows
// its name over the drifting background until Enter is pressed.
#include <cstdio>

#include "game/effects/effects.h"
#include "game/objects/objects.h"
#include "game/shell/messages.h"
#include "game/shell/screens.h"
#include "game/shell/shell.h"
#include "game/world/world.h"
#include "platform/system/quit_request.h"

int32_t g_MusicLevel = 0;
bool g_MusicLevelSet = false;

namespace {

constexpr int kIntroTitleX = 0;
constexpr int kIntroTitleY = 178;
constexpr int kIntroNameX = 0;
constexpr int kIntroNameY = 230;
constexpr uint32_t kIntroColour = 255;  // red

// The module of a level, or none when the level or its table entry is out of range:
// such a level plays without music.
const SongSlot* LevelSong(int32_t level) {
    if (level < 0 || level >= kLevelCount) {
        return nullptr;
    }
    const int32_t music = g_LevelMusic[level];
    if (music < 0 || music >= kMusicCount) {
        return nullptr;
    }
    return &g_Music[music];
}

}  // namespace

int32_t LevelIntroState() {
    const int32_t level = g_Level;
    // The very first intro starts its level's music whatever level the game began at.
    const bool firstIntro = !g_MusicLevelSet;
    if (firstIntro) {
        g_MusicLevel = level;
        g_MusicLevelSet = true;
    }
    // After the last level the game ends without a closing screen; no other value
    // may index the level tables.
    if (level < 0 || level >= kLevelCount) {
        return STATE_SHUTDOWN;
    }

    if (g_MusicLevel != level) {
        if (const SongSlot* song = LevelSong(g_MusicLevel)) {
            StopMusic(*song);
        }
    }

    g_Particles.Clear();
    ResetPlayer();
    ClearDebris();
    ClearCrawlers();
    ClearWanderers();
    ClearFlyers();
    if (LoadLevel(level, SpawnFromCode) == 0) {
        char text[128];
        std::snprintf(text, sizeof text, "Konnte den Level '%s' nicht laden!",
                      LevelFileName(level));
        ShowErrorMessage(text, MessageKind::Warning);
        return STATE_SHUTDOWN;
    }

    Surface* back = g_Screen->GetBack();
    back->ChangeFont("Comic Sans MS", 16, 64, 700);
    while (g_Input.GetKeyState(kKeyEnter) == kStateUp) {
        g_Input.Update();
        // A quit request ends the game from here, before the level's music starts.
        if (QuitRequested()) {
            return STATE_SHUTDOWN;
        }
        if (g_Background != nullptr) {
            g_Background->DrawAt(0, 0, back);
        }
        // One context for both texts, so the selected font stays in it.
        back->AcquireDC();
        back->SelectFont();
        back->DrawText(kIntroTitleX, kIntroTitleY,
                       "N\xE4"
                       "chster Level:",
                       kIntroColour);
        back->DrawText(kIntroNameX, kIntroNameY, g_LevelNames[level], kIntroColour);
        back->ReleaseDC();
        g_Screen->Flip();
        if (g_Background != nullptr) {
            g_Background->ShiftRight(1);
        }
    }

    // A new level starts its module from the beginning; the same level after a death
    // keeps its module going, except level 0, whose module starts again.
    if (firstIntro || g_MusicLevel != level || g_MusicLevel == 0) {
        if (const SongSlot* song = LevelSong(level)) {
            PlayMusic(*song);
        }
    }
    g_MusicLevel = level;
    PlaySound(g_SampleLevelStart);
    return STATE_PLAY;
}
