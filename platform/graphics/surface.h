// A picture in system memory in the display's 16-bit pixel format, with the
// copies, colour key, locking, blending pixel write and text drawing the game uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/output_file.h"
#include "platform/graphics/pixels.h"

class Font;
struct KeyedRuns;
struct ClippedCopy;

// One copy of a numbered source rectangle (a tile of a sheet): where its top-left
// corner lands and its number.
struct NumberedCopy {
    int32_t x;
    int32_t y;
    int32_t number;
};

// One 2 x 2 dot for Surface::BlendSquares: its top-left corner, colour and weight.
struct BlendDot {
    int32_t x;
    int32_t y;
    uint32_t colour;
    uint16_t weight;
};

// One 2 x 2 dot with its blend worked out ahead for 5-6-5 pixels: each field of the
// new colour already times the weight, and the weight left to the old pixel.
struct BlendRecord {
    int32_t x;
    int32_t y;
    uint16_t red;  // (red field of the colour) * w, and so on
    uint16_t green;
    uint16_t blue;
    uint16_t keep;  // 256 - w
};
// The record of a dot; weights above 256 count as 256, as in BlendPixel. Inline:
// the particle list makes one for every particle at every update.
inline BlendRecord MakeBlendRecord(int32_t x, int32_t y, uint32_t colour, uint16_t weight) {
    const uint64_t w = weight > 256 ? 256u : weight;
    // The three fields in 16-bit lanes, red lowest, multiplied at once: no product
    // passes 63 * 256, so no lane carries into the next.
    const uint64_t fields = ((colour >> 11) & 31) | (static_cast<uint64_t>(colour & 0x07E0) << 11) |
                            (static_cast<uint64_t>(colour & 31) << 32);
    const uint64_t lanes = fields * w | (256 - w) << 48;
    BlendRecord record;
    record.x = x;
    record.y = y;
    record.red = static_cast<uint16_t>(lanes);
    record.green = static_cast<uint16_t>(lanes >> 16);
    record.blue = static_cast<uint16_t>(lanes >> 32);
    record.keep = static_cast<uint16_t>(lanes >> 48);
    return record;
}

class Surface {
  public:
    Surface();
    virtual ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // A blank (black) picture of the given size; false when the size is unusable.
    bool Create(int width, int height, const PixelFormat& format = kFormat565);
    // Loads a BMP file converted to the format; false (and an empty Surface) when
    // the file is missing or unreadable. Any BMP depth SDL reads is accepted.
    bool LoadBmp(const char* fileName, const PixelFormat& format = kFormat565);
    void Destroy();
    bool IsEmpty() const { return pixels_ == nullptr; }

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    // Row length in pixels (not bytes).
    int GetPitch() const { return pitch_; }
    const PixelFormat& GetFormat() const { return format_; }
    uint16_t* GetPixels() { return pixels_; }
    const uint16_t* GetPixels() const { return pixels_; }
    // The pixels as a view for code that writes into them within the clip rectangle.
    PixelView GetView() { return PixelView{pixels_, width_, height_, pitch_, format_, clip_}; }
    uint32_t GetPixel(int x, int y) const;        // 0 outside the picture
    void PutPixel(int x, int y, uint32_t value);  // nothing outside the picture

    // Copies land inside the target's clip rectangle; the whole picture by default.
    Rect GetClipRect() const { return clip_; }
    void SetClipRect(const Rect& clip);

    // The colour key: source pixels of exactly this value are skipped by DrawKeyed.
    void SetColourKey(uint32_t key);
    // Takes the key from the pixel at (0, 0), masked to the pixel size.
    void SetColourKeyFromTopLeft();
    bool HasColourKey() const { return hasColourKey_; }
    uint32_t GetColourKey() const { return colourKey_; }

    // Copies the source rectangle (the whole picture when null) of this Surface to
    // (x, y) of target, clipped to target's clip rectangle; the source is cut by the
    // same amounts. A copy wholly outside, or from an empty Surface, draws nothing.
    // Both return false when nothing could be drawn for a reason other than clipping.
    bool DrawOpaque(Surface* target, int x, int y, const Rect* source = nullptr) const;
    bool DrawKeyed(Surface* target, int x, int y, const Rect* source = nullptr) const;
    // The whole picture shifted right and down by the offsets and wrapped round, to
    // (x, y) of target, clipped: what the offsets push past the right and bottom
    // edges comes back at the left and top (a scrolling background).
    bool DrawWrapped(Surface* target, int x, int y, int offsetX, int offsetY) const;
    // DrawKeyed of rects[copy.number] for every copy in order, in one call (a layer
    // of tiles): the row kinds of a rectangle are found once per number, not per
    // copy. A number outside the table draws nothing; false as for DrawKeyed.
    bool DrawKeyedNumbered(Surface* target, const Rect* rects, size_t rectCount,
                           const NumberedCopy* copies, size_t count) const;

    // Counted lock; pixels may be read and written directly while locked.
    int Lock();
    int Unlock();
    int GetLockCount() const { return lockCount_; }

    // Blends colour into the pixel at (x, y) with weight out of 256:
    // each field becomes old + floor((new - old) * weight / 256). Outside the clip
    // rectangle nothing happens.
    void BlendPixel(int x, int y, uint32_t colour, uint16_t weight);
    // The same blend into the 2 x 2 square with its top-left corner at (x, y), as
    // four BlendPixel calls would make it, in one pass where the square lies wholly
    // inside the clip rectangle (a particle is such a square).
    void BlendSquare(int x, int y, uint32_t colour, uint16_t weight);
    // BlendSquare for each dot in turn at (x - shiftX, y - shiftY), so later dots
    // blend over earlier ones.
    void BlendSquares(const BlendDot* dots, size_t count, int32_t shiftX = 0, int32_t shiftY = 0);
    // The same from records, the same pixels to the bit; false (and nothing drawn)
    // when this Surface is not 5-6-5, which the records are made for.
    bool BlendRecords(const BlendRecord* records, size_t count, int32_t shiftX = 0,
                      int32_t shiftY = 0);

    // Text through a device context: acquisitions are counted, and a font selected
    // while the context is held stays in use until the outermost release. Without a
    // selected font the small default face is used.
    void AcquireDC();
    void ReleaseDC();
    // Replaces this Surface's own font (the earlier one is deleted first); false when
    // no face could be made. Height and average width in pixels, weight 400 normal, 700 bold.
    bool ChangeFont(const char* family, int width, int height, int weight);
    // Selects this Surface's font into the held context (nothing when none is held).
    void SelectFont();
    // Draws Latin-1 text with its top-left corner at (x, y), transparent background,
    // in a COLORREF colour 0x00BBGGRR, clipped to the clip rectangle.
    void DrawText(int x, int y, const char* latin1, uint32_t colorref);

    // Saves the picture as .bmp or .png (by the file's ending); false, with the
    // reason in *why, for another ending or when the file cannot be written whole.
    bool Save(const char* fileName, std::string* why = nullptr) const;
    // The picture as the bytes of a .bmp or .png file; false with the reason in *why.
    bool Encode(PictureKind kind, std::vector<uint8_t>* bytes, std::string* why = nullptr) const;

  private:
    template <int redShift, uint32_t greenBits>
    void BlendDots(const BlendDot* dots, size_t count, int32_t shiftX, int32_t shiftY);
    // A dot not wholly inside the clip rectangle; kept out of line so that the loop
    // over the dots stays small.
    __attribute__((noinline)) void BlendAtEdge(int x, int y, uint32_t colour, uint16_t weight);
    __attribute__((noinline)) void BlendRecordAtEdge(int x, int y, const BlendRecord& record);
    void BlendRecordRun(const BlendRecord* records, size_t count, int32_t shiftX, int32_t shiftY);
    void InvalidateRuns();
    const KeyedRuns* Runs() const;
    // The kind of every row of a source rectangle inside the picture, cached.
    const uint8_t* RowKinds(const Rect& rect) const;
    // The same for the rectangle of a number, or for the whole picture, without the table.
    const uint8_t* NumberedRowKinds(const Rect& rect, const Rect& cut, size_t number) const;
    const uint8_t* WholeRowKinds() const;
    // The clipped keyed copy itself, the rows' kinds known.
    void CopyKeyed(Surface* target, const ClippedCopy& copy, const uint8_t* kinds) const;

    int width_ = 0;
    int height_ = 0;
    int pitch_ = 0;
    PixelFormat format_ = kFormat565;
    uint16_t* pixels_ = nullptr;
    Rect clip_;
    bool hasColourKey_ = false;
    uint32_t colourKey_ = 0;
    int lockCount_ = 0;
    int dcCount_ = 0;
    bool fontSelected_ = false;
    std::unique_ptr<Font> font_;
    mutable std::unique_ptr<KeyedRuns> runs_;
    mutable bool pixelsChanged_ = false;
};

// Inline: the particles call it four times per particle, thousands of times a frame.
inline void Surface::BlendPixel(int x, int y, uint32_t colour, uint16_t weight) {
    if (x < clip_.left || y < clip_.top || x >= clip_.right || y >= clip_.bottom) {
        return;
    }
    // old + floor((src - old) * w / 256) is (src * w + old * (256 - w)) >> 8 per field.
    // The game's weights lie in 0 ... 255; larger ones count as 256 (the colour itself).
    const uint64_t w = weight > 256 ? 256u : weight;
    const uint64_t v = 256 - w;
    uint16_t* pixel = pixels_ + static_cast<size_t>(y) * pitch_ + x;
    const uint64_t old = *pixel;
    // The three fields spread into 16-bit lanes of one 64-bit word, so one
    // multiply-add blends them all; no lane exceeds 63 * 256, so none carries.
    uint64_t result;
    if (format_.greenMask == 0x07E0) {
        const uint64_t src =
            ((colour & 0xF800ull) << 21) | ((colour & 0x07E0ull) << 11) | (colour & 0x001Full);
        const uint64_t dst = ((old & 0xF800) << 21) | ((old & 0x07E0) << 11) | (old & 0x001F);
        const uint64_t t = src * w + dst * v;
        result = ((t >> 29) & 0xF800) | ((t >> 19) & 0x07E0) | ((t >> 8) & 0x001F);
    } else {
        // 5-5-5: bit 15 is written as 0.
        const uint64_t src =
            ((colour & 0x7C00ull) << 22) | ((colour & 0x03E0ull) << 11) | (colour & 0x001Full);
        const uint64_t dst = ((old & 0x7C00) << 22) | ((old & 0x03E0) << 11) | (old & 0x001F);
        const uint64_t t = src * w + dst * v;
        result = ((t >> 30) & 0x7C00) | ((t >> 19) & 0x03E0) | ((t >> 8) & 0x001F);
    }
    *pixel = static_cast<uint16_t>(result);
    // A flag, not a call: the keyed-copy tables are dropped when next asked for.
    pixelsChanged_ = true;
}
