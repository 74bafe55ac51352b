// Rendered strings as runs of glyph pixels, and the small cache that holds them.
#include "platform/graphics/text_cache.h"

#include <algorithm>
#include <utility>

// Turns a rendered picture of text into horizontal runs of its non-zero pixels, paints those runs
// in one colour, and keeps finished masks by their string. Insert does not look for a string
// already held, so Find comes first and Insert follows a miss. Both stamp the entry from one
// rising clock, and the lowest stamp marks the entry to replace.
TextMask MakeTextMask(const uint8_t* pixels, int width, int height, int pitch) {
    TextMask mask;
    if (pixels == nullptr) {
        return mask;
    }
    for (int row = 0; row < height; ++row) {
        const uint8_t* src = pixels + static_cast<size_t>(row) * pitch;
        int col = 0;
        while (col < width) {
            while (col < width && src[col] == 0) {
                ++col;
            }
            const int left = col;
            while (col < width && src[col] != 0) {
                ++col;
            }
            // A row that ends in background leaves col == left, and no run is stored. Pixels 0 5 5
            // 0 7 give runs at 1 (length 2) and 4 (length 1).
            if (col > left) {
                mask.runs.push_back(TextRun{row, left, col - left});
            }
        }
    }
    return mask;
}

void DrawTextMask(const PixelView& target, int x, int y, const TextMask& mask, uint16_t pixel) {
    if (target.pixels == nullptr) {
        return;
    }
    const Rect clip = target.clip;
    uint16_t* pixels = target.pixels;
    const int pitch = target.pitch;
    for (const TextRun& run : mask.runs) {
        const int ty = y + run.row;
        if (ty < clip.top || ty >= clip.bottom) {
            continue;
        }
        // With x = -2, clip.left = 0 and a run at 0 of length 5, left is 0 and right is 3.
        const int left = std::max(x + run.left, clip.left);
        const int right = std::min(x + run.left + run.length, clip.right);
        if (left < right) {
            std::fill_n(pixels + static_cast<size_t>(ty) * pitch + left, right - left, pixel);
        }
    }
}

const TextMask* TextCache::Find(const char* text) {
    for (Entry& entry : entries_) {
        if (entry.text == text) {
            entry.lastUse = ++clock_;
            return &entry.mask;
        }
    }
    return nullptr;
}

// The reference, like a pointer from Find, holds only until the next Insert, which may reallocate
// the vector or reuse the slot.
const TextMask& TextCache::Insert(const char* text, TextMask mask) {
    Entry* slot = nullptr;
    if (entries_.size() < kTextCacheSize) {
        entries_.emplace_back();
        slot = &entries_.back();
    } else {
        slot = &*std::min_element(
            entries_.begin(), entries_.end(),
            [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
    }
    slot->text = text;
    slot->mask = std::move(mask);
    slot->lastUse = ++clock_;
    return slot->mask;
}
