// Packs 8-bit red, green and blue into the 16-bit layout the display reports.
#include "game/effects/colour_packer.h"

#include "game/effects/effects.h"
#include "platform/graphics/surface.h"

ColourPacker g_ColourPacker;

namespace {

// Shifts the mask down to its lowest set bit and tells how many 8-bit value bits
// the field drops: 3 for a 5-bit field, 2 for any other width. An all-zero mask has
// no field at all, so it drops all eight bits and the channel packs to nothing.
void LearnField(uint32_t mask, int32_t* shift, int32_t* drop) {
    *shift = 0;
    if (mask == 0) {
        *drop = 8;
        return;
    }
    while ((mask & 1) == 0) {
        mask >>= 1;
        ++*shift;
    }
    *drop = mask == 0x1F ? 3 : 2;
}

}  // namespace

void ColourPacker::SetUp(const PixelFormat& format) {
    LearnField(format.redMask, &redShift, &redDrop);
    LearnField(format.greenMask, &greenShift, &greenDrop);
    // Blue is taken to start at bit 0, as it does in every 16-bit layout.
    blueShift = 0;
    blueDrop = format.blueMask == 0 ? 8 : (format.blueMask == 0x1F ? 3 : 2);
}

int32_t ColourPacker::Pack(int32_t r, int32_t g, int32_t b) const {
    return ((g >> greenDrop) << greenShift) + ((b >> blueDrop) << blueShift) +
           ((r >> redDrop) << redShift);
}
