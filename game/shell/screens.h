// Globals of the title, attract and level-intro screens.
#pragma once

#include <cstdint>

class Surface;

extern int32_t g_AttractLoad;      // 1 while the attract screen still has to load its picture
extern Surface* g_AttractPicture;  // media/scr1.bmp while the attract screen runs
extern float g_AttractAngle;       // phase of the swirl; grows by 0.2 per attract frame

extern int32_t g_MusicLevel;  // the level whose module was last started
extern bool g_MusicLevelSet;  // false until the first level intro
