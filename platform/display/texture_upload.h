// How the 5-6-5 back buffer reaches a renderer's streaming texture: copied as it is
// where the renderer takes 5-6-5, otherwise widened to one of the renderer's 32-bit
// formats in the same single pass into the locked texture. Screen::Flip uses it;
// the frame benchmark uploads through it too.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/surface.h"
#include "platform/graphics/widen_565.h"

class TextureUpload {
  public:
    // Takes the formats a renderer offers (SDL_PIXELFORMAT_* values) and picks the
    // texture's: RGB565 where offered (or when nothing is listed), else the first of
    // its 32-bit formats SDL converts to. Format() gives the choice.
    void Choose(const uint32_t* formats, int count);
    uint32_t Format() const { return format_; }
    // Whether the pixels are widened by arithmetic (found to equal SDL's own
    // conversion bit for bit) or looked up in SDL's table, for a format where no
    // rule of that form fits; false for a 5-6-5 texture.
    bool WidensByRule() const { return byRule_; }
    bool WidensByTable() const { return !byRule_ && !table_.empty(); }
    // For the benchmark: looks every pixel up in the table even where a rule fits.
    void UseTableOnly() { byRule_ = false; }

    // Copies back into the locked texture's texels (rows pitch bytes apart).
    void Upload(const Surface& back, void* texels, int pitch) const;

  private:
    uint32_t format_ = 0;
    std::vector<uint32_t> table_;  // SDL's conversion of every 5-6-5 value
    Widening widening_;
    bool byRule_ = false;
};
