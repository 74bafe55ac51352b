// The Screen: the back buffer shown through an SDL renderer and one streaming
// texture, scaled with nearest-neighbour filtering and letterboxed.
#include "platform/display/screen.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/display_internal.h"
#include "platform/display/texture_upload.h"
#include "platform/system/clock.h"
#include "platform/system/platform_options.h"

namespace {

// True when the picture, scaled into the renderer's output, leaves part of it
// uncovered: the viewport is where the picture lands, in output pixels once scaled.
bool LeavesBars(SDL_Renderer* renderer) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
        return true;
    }
    SDL_Rect viewport;
    float scaleX = 1;
    float scaleY = 1;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    const int left = static_cast<int>(viewport.x * scaleX + 0.5f);
    const int top = static_cast<int>(viewport.y * scaleY + 0.5f);
    const int right = static_cast<int>((viewport.x + viewport.w) * scaleX + 0.5f);
    const int bottom = static_cast<int>((viewport.y + viewport.h) * scaleY + 0.5f);
    return left > 0 || top > 0 || right < width || bottom < height;
}

}  // namespace

struct Screen::Presenter {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // The texture's format, RGB565 where the renderer takes it, and the one pass
    // that brings the back buffer into the locked texture.
    TextureUpload upload;
    bool vsync = false;
    uint64_t refreshPeriod = 0;  // performance-counter ticks per display refresh
    uint64_t lastPresent = 0;
    bool drawn = false;  // the texture holds a flipped picture

    ~Presenter() { Release(); }

    // The texture into the window at 4:3 (the renderer's logical size), black around it.
    void Draw() {
        if (LeavesBars(renderer)) {
            // Only the letterbox bars need the black; the picture covers the rest.
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
        }
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        drawn = true;
    }

    void Release() {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }

    bool MakeTexture(int width, int height) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
        const bool smooth = GetPlatformOptions().scale == PictureScale::Smooth;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, smooth ? "linear" : "nearest");
        texture = SDL_CreateTexture(renderer, upload.Format(), SDL_TEXTUREACCESS_STREAMING, width,
                                    height);
        if (texture != nullptr) {
            SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        }
        return texture != nullptr;
    }
};

namespace {

constexpr int kDefaultRefreshRate = 60;

FlipHook g_flipHook = nullptr;

std::vector<Screen*>& LiveScreens() {
    static std::vector<Screen*> screens;
    return screens;
}

}  // namespace

Screen::Screen() {
    LiveScreens().push_back(this);
}

Screen::~Screen() {
    auto& screens = LiveScreens();
    screens.erase(std::remove(screens.begin(), screens.end(), this), screens.end());
    delete presenter_;
}

bool Screen::Create(int width, int height, int bitsPerPixel) {
    delete presenter_;
    presenter_ = nullptr;
    if (bitsPerPixel != 16 || !back_.Create(width, height, kFormat565)) {
        return false;
    }
    if (GetPlatformOptions().headless) {
        return true;
    }
    SDL_Window* window = GetGameSdlWindow();
    if (window == nullptr) {
        return false;
    }
    // A software renderer's picture goes to the window's own framebuffer. Without this,
    // SDL on X11 shows that framebuffer through an OpenGL texture, so every frame is
    // uploaded and drawn a second time by the GL driver (on machines without a GPU,
    // Mesa's llvmpipe, several times the cost of everything else in the frame). Only
    // X11 is asked: other drivers (Wayland) have no framebuffer but the texture. A
    // setting of SDL_FRAMEBUFFER_ACCELERATION in the environment still wins.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    auto* presenter = new Presenter();
    presenter->renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (presenter->renderer == nullptr) {
        presenter->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (presenter->renderer == nullptr) {
        delete presenter;
        return false;
    }
    SettleGameWindow();
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(presenter->renderer, &info) == 0) {
        presenter->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        presenter->upload.Choose(info.texture_formats, static_cast<int>(info.num_texture_formats));
    }
    SDL_DisplayMode mode;
    int rate = kDefaultRefreshRate;
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) {
        rate = mode.refresh_rate;
    }
    presenter->refreshPeriod = SDL_GetPerformanceFrequency() / static_cast<uint64_t>(rate);
    // The renderer keeps 4:3 with black bars at any window size; in whole multiples the
    // bars take up what a multiple leaves.
    SDL_RenderSetLogicalSize(presenter->renderer, width, height);
    SDL_RenderSetIntegerScale(
        presenter->renderer,
        GetPlatformOptions().scale == PictureScale::Integer ? SDL_TRUE : SDL_FALSE);
    if (!presenter->MakeTexture(width, height)) {
        delete presenter;
        return false;
    }
    presenter_ = presenter;
    return true;
}

void Screen::Flip() {
    if (presenter_ != nullptr && presenter_->renderer != nullptr) {
        Presenter& p = *presenter_;
        // A reset device takes every texture with it; the pixels live here anyway.
        if (TakeRendererReset() || p.texture == nullptr) {
            p.MakeTexture(back_.GetWidth(), back_.GetHeight());
        }
        void* texels = nullptr;
        int texturePitch = 0;
        bool locked = p.texture != nullptr &&
                      SDL_LockTexture(p.texture, nullptr, &texels, &texturePitch) == 0;
        if (!locked && p.MakeTexture(back_.GetWidth(), back_.GetHeight())) {
            // The texture went with its device: a new one, and one more try.
            locked = SDL_LockTexture(p.texture, nullptr, &texels, &texturePitch) == 0;
        }
        if (locked) {
            p.upload.Upload(back_, texels, texturePitch);
            SDL_UnlockTexture(p.texture);
            p.Draw();
        }
        SDL_RenderPresent(p.renderer);
        if (!p.vsync && p.refreshPeriod > 0) {
            // No vsync: wait out the rest of the display's refresh period.
            const uint64_t now = SDL_GetPerformanceCounter();
            const uint64_t due = p.lastPresent + p.refreshPeriod;
            if (p.lastPresent != 0 && now < due) {
                RestUntilCounter(static_cast<int64_t>(due));
                while (SDL_GetPerformanceCounter() < due) {
                }
            }
            p.lastPresent = SDL_GetPerformanceCounter();
        }
    }
    CountFlip();
}

void Screen::FlipUnchanged() {
    // A reset device took the texture, and the picture in it, with it.
    if (presenter_ != nullptr && RendererResetPending()) {
        Flip();
        return;
    }
    CountFlip();
}

void Screen::CountFlip() {
    if (g_flipHook != nullptr) {
        g_flipHook(flipCount_, back_);
    }
    ++flipCount_;
}

void SetFlipHook(FlipHook hook) {
    g_flipHook = hook;
}

void PresentScreensAgain() {
    for (Screen* screen : LiveScreens()) {
        screen->PresentAgain();
    }
}

void Screen::PresentAgain() {
    if (presenter_ == nullptr || presenter_->renderer == nullptr ||
        presenter_->texture == nullptr || !presenter_->drawn) {
        return;
    }
    presenter_->Draw();
    SDL_RenderPresent(presenter_->renderer);
}

void ReleaseScreenPresenters() {
    for (Screen* screen : LiveScreens()) {
        screen->ReleasePresenter();
    }
}

void Screen::ReleasePresenter() {
    delete presenter_;
    presenter_ = nullptr;
}
