// The play screen's HUD, drawn over everything else of the frame.
#include "game/shell/hud.h"

#include <cstdio>

#include "game/objects/objects.h"
#include "game/shell/shell.h"

namespace {

constexpr int kLifeIconX = 73;
constexpr int kLifeIconY = 63;
constexpr int kLifeIconSpacing = 8;
constexpr int kLevelNumberX = 71;
constexpr int kLevelNumberY = 97;
constexpr uint32_t kLevelNumberColour = 0x00FF00;  // green

}  // namespace

void DrawHud() {
    Surface* back = g_Screen->GetBack();
    if (g_HudPanel != nullptr) {
        g_HudPanel->DrawKeyed(back, 0, 0);
    }
    const int32_t lives = g_Player[0].vars[kPlayerLives];
    for (int32_t i = 0; i < lives; ++i) {
        const int32_t x = kLifeIconX + kLifeIconSpacing * i;
        if (g_LifeIcon == nullptr || x >= back->GetWidth()) {
            break;  // the icons further right would all be clipped away
        }
        g_LifeIcon->DrawOpaque(back, x, kLifeIconY);
    }
    // The level counted from 1; the play frame selects no font, so this uses the
    // back buffer's default face.
    char text[16];
    std::snprintf(text, sizeof text, "%02i", static_cast<int>(g_Level + 1));
    back->DrawText(kLevelNumberX, kLevelNumberY, text, kLevelNumberColour);
}
