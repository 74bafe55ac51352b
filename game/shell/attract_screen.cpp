// The attract screen: one frame of a green particle swirl over the attract picture
// per call, until Escape is touched.
#include <cmath>
#include <new>

#include "game/effects/effects.h"
#include "game/shell/screens.h"
#include "game/shell/shell.h"

int32_t g_AttractLoad = 1;
Surface* g_AttractPicture = nullptr;
float g_AttractAngle = 0.0f;

namespace {

constexpr int32_t kTrailSteps = 4;
constexpr uint16_t kTrailFade = 255;  // with 4 steps a dot lives 1020 frames
constexpr double kAngleStep = 0.2;
constexpr double kAngleWrap = 360.0;  // 360 x 0.0349 is close to 4 pi, 360 x 0.05235 to 6 pi

}  // namespace

int32_t AttractState() {
    Surface* back = g_Screen->GetBack();
    if (g_AttractLoad != 0) {
        g_AttractLoad = 0;
        g_AttractPicture = new Surface;
        g_AttractPicture->LoadBmp("media/scr1.bmp", back->GetFormat());
    }

    // The swirl x = 320 + 320 sin(0.0349 a), y = 128 + 64 cos(0.05235 a), in double.
    const double angle = g_AttractAngle;
    const float x = static_cast<float>((std::sin(angle * 0.0349) + 1.0) * 320.0);
    const float y = static_cast<float>(std::cos(angle * 0.05235) * 64.0 + 128.0);
    Particle* particle = new (std::nothrow) Particle;
    if (particle != nullptr) {
        particle->Init(static_cast<uint32_t>(g_ColourPacker.Pack(0, 255, 0)), x, y, 0, 0, 0, 0, 0,
                       0, kTrailSteps, kTrailFade);
        g_Particles.Append(particle);
    }
    g_AttractAngle = static_cast<float>(static_cast<double>(g_AttractAngle) + kAngleStep);
    if (g_AttractAngle >= kAngleWrap) {
        g_AttractAngle = 0.0f;
    }

    g_Particles.Update();
    if (g_AttractPicture != nullptr) {
        g_AttractPicture->DrawOpaque(back, 0, 0);
    }
    g_Particles.Draw(back, 0, 0);
    g_Screen->Flip();

    if (g_Input.GetKeyState(kKeyEscape) == kStateUp) {
        return STATE_ATTRACT;
    }
    // The particles are left for the level intro to clear.
    delete g_AttractPicture;
    g_AttractPicture = nullptr;
    g_AttractLoad = 1;
    return STATE_LEVEL_INTRO;
}
