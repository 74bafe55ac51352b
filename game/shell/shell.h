// Globals of the game shell: the state machine, the frame timer, the text tables and
// the HUD pictures. The services it shares with the world and the objects (level
// counter, input, display, sound slots) are in game/services/services.h.
#pragma once

#include <cstdint>

#include "game/services/services.h"

class FrameTimer;

constexpr int kLevelCount = 10;  // playable levels 0 ... 9; 10 means finished
constexpr int kLevelNameSize = 64;
constexpr int kSignTextSize = 128;

extern int32_t g_GameState;       // current game state, 0 ... 8
extern FrameTimer* g_FrameTimer;  // paces the play frame

extern char g_LevelNames[kLevelCount][kLevelNameSize];  // media/txt2.txt
extern char g_SignTexts[kLevelCount][kSignTextSize];    // media/txt0.txt
extern int32_t g_LevelMusic[kLevelCount];               // media/txt3.txt: module per level

extern Surface* g_HudPanel;  // media/gfx7.bmp, colour-keyed
extern Surface* g_LifeIcon;  // media/gfx8.bmp, opaque

// The state handlers; each returns the next state.
int32_t StartupState();     // startup.cpp
int32_t ShutdownState();    // shutdown.cpp
int32_t TitleState();       // title_screen.cpp
int32_t AttractState();     // attract_screen.cpp
int32_t LevelIntroState();  // level_intro.cpp
int32_t PlayState();        // play_frame.cpp
