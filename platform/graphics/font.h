// A bitmap face found by family name as the system finds fonts, drawn without
// antialiasing.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/graphics/pixels.h"

struct FontFace;

class Font {
  public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Finds the family (or the closest installed face of the fallback list) and sizes
    // it to the pixel height and average character width. Weight 700 is bold.
    bool Create(const char* family, int width, int height, int weight);
    void Destroy();
    bool IsEmpty() const { return face_ == nullptr; }

    // Draws Latin-1 text with its top-left corner at (x, y) in the COLORREF colour
    // 0x00BBGGRR, within the target's clip rectangle; only glyph pixels are written
    // (transparent background).
    void Draw(const PixelView& target, int x, int y, const char* latin1, uint32_t colorref) const;

    // The small system-like face used where no font was selected.
    static Font& Default();

  private:
    std::unique_ptr<FontFace> face_;
};
