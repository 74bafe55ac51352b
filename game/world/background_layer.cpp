// The wrapping background picture.
#include "game/world/background_layer.h"

#include "game/world/world.h"

BackgroundLayer* g_Background = nullptr;

int BackgroundLayer::Create(Screen*, const char*, int) { return 0; }

void BackgroundLayer::DrawAt(int32_t, int32_t, Surface*) {}

void BackgroundLayer::Draw(Surface* surface) { DrawAt(0, 0, surface); }

void BackgroundLayer::ShiftRight(int32_t n) { offsetX += n; }

void BackgroundLayer::ShiftLeft(int32_t n) { offsetX -= n; }
