// The display: one 640 x 480 back buffer in system memory, presented scaled with
// nearest-neighbour filtering and letterboxing.
#pragma once

#include "platform/graphics/surface.h"

// Called after every flip of every Screen with the flip's 0-based index and the back
// buffer just shown; the game saves its --shot pictures there. None by default.
using FlipHook = void (*)(int flipIndex, const Surface& shown);
void SetFlipHook(FlipHook hook);

class Screen {
  public:
    Screen();
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Creates the renderer and the back buffer on the game window; false on failure.
    // Only 16 bits per pixel are offered (5-6-5).
    bool Create(int width, int height, int bitsPerPixel);
    Surface* GetBack() { return &back_; }
    // The pixel format the front surface reports.
    PixelFormat GetFrontFormat() const { return back_.GetFormat(); }
    int GetWidth() const { return back_.GetWidth(); }
    int GetHeight() const { return back_.GetHeight(); }

    // Shows the back buffer and waits for the display's refresh (not with --headless),
    // then hands it to the flip hook.
    void Flip();
    // A flip of a back buffer that has not changed since the last flip (a paused game):
    // counted and handed to the flip hook like any, but not shown again and not waited
    // for, so a still picture costs next to nothing. The window shows it again by
    // itself when it is uncovered or resized.
    void FlipUnchanged();
    int GetFlipCount() const { return flipCount_; }

    // Drops the renderer and its texture, keeping the back buffer; the platform calls
    // it for every Screen before the game window goes away.
    void ReleasePresenter();
    // Shows the last flipped picture again (its texture still holds it); the platform
    // calls it when the window was resized or uncovered while the game does not flip.
    void PresentAgain();

  private:
    struct Presenter;
    void CountFlip();
    Surface back_;
    Presenter* presenter_ = nullptr;
    int flipCount_ = 0;
};
