// Globals of the game shell: the state machine, the level counter, the input layer,
// the display, the text tables, the HUD pictures and the sound slots.
#pragma once

#include <cstdint>

#include "game/shell/audio.h"
#include "platform/display/screen.h"
#include "platform/input/input.h"

class FrameTimer;

enum GameStateValue : int32_t {
    STATE_STARTUP = 0,
    STATE_TITLE = 1,
    STATE_SPARE = 2,
    STATE_ATTRACT = 3,
    STATE_LEVEL_INTRO = 5,
    STATE_PLAY = 6,
    STATE_SHUTDOWN = 7,
    STATE_QUIT = 8,
};

constexpr int kLevelCount = 10;  // playable levels 0 ... 9; 10 means finished
constexpr int kLevelNameSize = 64;
constexpr int kSignTextSize = 128;
constexpr int kMusicCount = 7;
constexpr int kDebrisSampleCount = 3;

extern int32_t g_GameState;       // current game state, 0 ... 8
extern int32_t g_Level;           // current level index
extern Input g_Input;             // the keyboard, updated once per main-loop pass
extern Screen* g_Screen;          // the display; none before start-up
extern FrameTimer* g_FrameTimer;  // paces the play frame

extern char g_LevelNames[kLevelCount][kLevelNameSize];  // media/txt2.txt
extern char g_SignTexts[kLevelCount][kSignTextSize];    // media/txt0.txt
extern int32_t g_LevelMusic[kLevelCount];               // media/txt3.txt: module per level

extern Surface* g_HudPanel;  // media/gfx7.bmp, colour-keyed
extern Surface* g_LifeIcon;  // media/gfx8.bmp, opaque

extern SongSlot g_Music[kMusicCount];                  // media/mus0.mod ... mus6.mod
extern SampleSlot g_SampleLevelStart;                  // media/snd0.wav
extern SampleSlot g_SampleJump;                        // media/snd1.wav
extern SampleSlot g_SampleBurst;                       // media/snd2.wav
extern SampleSlot g_SampleDebris[kDebrisSampleCount];  // media/snd3.wav ... snd5.wav
extern SampleSlot g_SampleHurt;                        // media/snd6.wav

extern int32_t g_SignVisible;  // 1 while the player touches a sign

// The state handlers; each returns the next state.
int32_t StartupState();     // startup.cpp
int32_t ShutdownState();    // shutdown.cpp
int32_t TitleState();       // title_screen.cpp
int32_t AttractState();     // attract_screen.cpp
int32_t LevelIntroState();  // level_intro.cpp
int32_t PlayState();        // play_frame.cpp
