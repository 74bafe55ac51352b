// The shared services' globals, each defined here once.
#include "game/services/services.h"

int32_t g_Level = 0;
Input g_Input;
Screen* g_Screen = nullptr;

// Each slot keeps its file name, so every play of it can be traced by file.
SongSlot g_Music[kMusicCount] = {
    {"media/mus0.mod"}, {"media/mus1.mod"}, {"media/mus2.mod"}, {"media/mus3.mod"},
    {"media/mus4.mod"}, {"media/mus5.mod"}, {"media/mus6.mod"},
};
SampleSlot g_SampleLevelStart = {"media/snd0.wav"};
SampleSlot g_SampleJump = {"media/snd1.wav"};
SampleSlot g_SampleBurst = {"media/snd2.wav"};
SampleSlot g_SampleDebris[kDebrisSampleCount] = {
    {"media/snd3.wav"}, {"media/snd4.wav"}, {"media/snd5.wav"}};
SampleSlot g_SampleHurt = {"media/snd6.wav"};

int32_t g_SignVisible = 0;
