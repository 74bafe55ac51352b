// Text rendering for mkmedia: SDL2_ttf glyph masks, outlined and shadowed.
#include "tools/mkmedia/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fstream>
#include <stdexcept>
#include <vector>

namespace {

// Tries the paths in order and returns the first that opens for reading, so the list order is the
// order of preference. The list must not be empty, because the error message names its first
// entry.
std::string FirstExisting(const std::vector<std::string>& files) {
    for (const std::string& f : files) {
        if (std::ifstream(f).good()) {
            return f;
        }
    }
    throw std::runtime_error("no font found (install fonts-comic-neue and fonts-dejavu-core): " +
                             files.front());
}

// A glyph mask: 1 where the rendered text covers at least half a pixel.
struct Mask {
    // bits holds width * height entries row by row, without padding. At answers false outside the
    // mask, so Near and the drawing loop can probe beyond its edges without clipping first.
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bits;
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && bits[y * width + x];
    }
};

// Starts SDL_ttf on first use, then reduces the antialiased glyphs to on or off pixels. The font
// is opened and closed on each call.
Mask RenderMask(const std::string& utf8, const TextStyle& style) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
    }
    TTF_Font* font = TTF_OpenFont(style.fontFile.c_str(), style.size);
    if (!font) {
        throw std::runtime_error(style.fontFile + ": " + TTF_GetError());
    }
    TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    if (!glyphs) {
        throw std::runtime_error(std::string("TTF_RenderUTF8_Blended: ") + TTF_GetError());
    }
    // ARGB8888 puts alpha in the top byte of each 32-bit pixel, which the shift by 24 below relies
    // on. Only this coverage is read, so the white text colour never reaches the picture.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(glyphs);
    if (!argb) {
        throw std::runtime_error(std::string("SDL_ConvertSurfaceFormat: ") + SDL_GetError());
    }
    Mask mask;
    mask.width = argb->w;
    mask.height = argb->h;
    mask.bits.resize(static_cast<size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch, in bytes, since a surface row may be longer than its visible
        // pixels.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            mask.bits[y * argb->w + x] = (row[x] >> 24) >= 128;
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return mask;
}

// True when a pixel of the mask lies within a square-ish disc of radius r.
bool Near(const Mask& m, int x, int y, int r) {
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            // The extra r rounds the disc outwards: for r = 2 the limit is 6, so offset (2, 1)
            // with 5 counts and (2, 2) with 8 does not. With r = 0 only the pixel itself is
            // tested.
            if (dx * dx + dy * dy <= r * r + r && m.At(x + dx, y + dy)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::string LogoFontFile() {
    return FirstExisting({"/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
                          "/usr/share/fonts/truetype/comic-neue/ComicNeue-Bold.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
}

std::string PlainFontFile() {
    return FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
}

void DrawTextCentred(Image& image, int x, int y, const std::string& utf8, const TextStyle& style) {
    Mask m = RenderMask(utf8, style);
    const int r = style.outlineWidth;
    const int left = x - m.width / 2;
    // The shadow falls to the right and down, so only those two sides need room for it beyond the
    // outline. The outline itself reaches r pixels above y.
    const int pad = r + style.shadowOffset;
    for (int my = -r; my < m.height + pad; ++my) {
        for (int mx = -r; mx < m.width + pad; ++mx) {
            const int px = left + mx;
            const int py = y + my;
            if (m.At(mx, my)) {
                // Runs from 0 on the first mask row to 1 on the last, e.g. 9 / 9 for a height of
                // 10; a single row would divide by zero.
                double t = m.height > 1 ? static_cast<double>(my) / (m.height - 1) : 0.0;
                image.Set(px, py, Mix(style.top, style.bottom, t));
            } else if (r > 0 && Near(m, mx, my, r)) {
                image.Set(px, py, style.outline);
            } else if (style.shadowOffset > 0 &&
                       Near(m, mx - style.shadowOffset, my - style.shadowOffset, r)) {
                // The shadow is the outlined shape moved by shadowOffset. Being tested last, it
                // shows only where neither fill nor outline lies; other pixels keep the image's
                // content.
                image.Set(px, py, style.shadow);
            }
        }
    }
}
