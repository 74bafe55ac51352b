// Globals of the services the shell, the world and the objects share: the level
// counter, the input layer, the display, the sign flag and the sound slots. The shell
// makes and frees them; the lower folders only use them.
#pragma once

#include <cstdint>

#include "game/services/audio.h"
#include "game/services/game_state.h"
#include "platform/display/screen.h"
#include "platform/input/input.h"

constexpr int kMusicCount = 7;
constexpr int kDebrisSampleCount = 3;

extern int32_t g_Level;   // current level index
extern Input g_Input;     // the keyboard, updated once per main-loop pass
extern Screen* g_Screen;  // the display; none before start-up

extern SongSlot g_Music[kMusicCount];                  // media/mus0.mod ... mus6.mod
extern SampleSlot g_SampleLevelStart;                  // media/snd0.wav
extern SampleSlot g_SampleJump;                        // media/snd1.wav
extern SampleSlot g_SampleBurst;                       // media/snd2.wav
extern SampleSlot g_SampleDebris[kDebrisSampleCount];  // media/snd3.wav ... snd5.wav
extern SampleSlot g_SampleHurt;                        // media/snd6.wav

extern int32_t g_SignVisible;  // 1 while the player touches a sign
