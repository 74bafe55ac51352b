// 5-6-5 pixels widened to a renderer's 32-bit texture format by arithmetic, so that
// the upload of a renderer without 5-6-5 textures is one pass at memory speed, not
// a table lookup per pixel. The rule is found from the table of the renderer's own
// conversion and used only where it gives that table exactly.
#pragma once

#include <cstddef>
#include <cstdint>

// Each field f of a pixel becomes (f << lift) + ((f * step) >> 16), lift taking it to
// 8 bits (3 for red and blue, 2 for green); green lands in byte 1, red in byte 2
// and blue in byte 0 (or the other way round), and byte 3 is always fill.
struct Widening {
    uint16_t redStep = 0;
    uint16_t greenStep = 0;
    uint16_t blueStep = 0;
    bool redInByte0 = false;
    uint8_t fill = 0;
};

constexpr size_t k565Values = 1 << 16;

// The widening that gives table[v] for every 5-6-5 value v (k565Values entries), or
// false when none of this form does.
bool FindWidening(const uint32_t* table, Widening* widening);
// Widens n pixels on the active vector path.
void WidenPixels(const uint16_t* src, uint32_t* dst, size_t n, const Widening& widening);
