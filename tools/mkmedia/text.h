// Outlined text for the title pictures, rendered with SDL2_ttf and
// thresholded to crisp pixels so it matches the pixel art.
#pragma once

#include <string>

#include "tools/mkmedia/image.h"

struct TextStyle {
    std::string fontFile;
    int size = 24;
    Rgb top;     // fill colour at the top of the glyphs
    Rgb bottom;  // fill colour at the bottom (a vertical gradient)
    Rgb outline;
    int outlineWidth = 2;
    Rgb shadow;
    int shadowOffset = 0;  // 0: no shadow
};

// The font files mkmedia draws with (fixed Debian paths, with fallbacks).
std::string LogoFontFile();
std::string PlainFontFile();

// Draws UTF-8 text centred on x with its top edge at y. Throws on font errors.
void DrawTextCentred(Image& image, int x, int y, const std::string& utf8, const TextStyle& style);
