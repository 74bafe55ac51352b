// Strings a face has rendered, kept as the runs of glyph pixels on each row, so that
// text drawn every frame (the sign, the intro, the level number) is rendered once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/pixels.h"

// A row's stretch of glyph pixels, relative to the text's top-left corner.
struct TextRun {
    int row = 0;
    int left = 0;
    int length = 0;
};

struct TextMask {
    std::vector<TextRun> runs;
};

// The runs of the non-zero pixels of an 8-bit picture (a solid rendering, where
// index 0 is the background).
TextMask MakeTextMask(const uint8_t* pixels, int width, int height, int pitch);

// Writes pixel over the mask's glyph pixels with its top-left corner at (x, y),
// within the target's clip rectangle; nothing else is touched.
void DrawTextMask(const PixelView& target, int x, int y, const TextMask& mask, uint16_t pixel);

// The masks of the strings drawn last, at most kTextCacheSize; the string drawn least
// recently goes when a new one needs room.
constexpr size_t kTextCacheSize = 16;

class TextCache {
  public:
    // The mask of text, or nullptr when it is not held.
    const TextMask* Find(const char* text);
    const TextMask& Insert(const char* text, TextMask mask);
    size_t Size() const { return entries_.size(); }

  private:
    struct Entry {
        std::string text;
        TextMask mask;
        uint64_t lastUse = 0;
    };
    std::vector<Entry> entries_;
    uint64_t clock_ = 0;
};
