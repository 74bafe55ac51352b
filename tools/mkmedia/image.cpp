// XPM reading and BMP writing for mkmedia.
#include "tools/mkmedia/image.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "tools/files/input_file.h"

// Pictures are held as one row-by-row pixel array, top row first, and the drawing operations write
// to it through a bounds-checked setter while reads go unchecked. Reading an XPM runs in stages:
// the quoted strings are pulled out of the C text, the colour lines become a palette, and each
// pixel code is looked up in it. Transparency has no channel of its own: it is the key colour,
// which the reader produces for "None", keyed copies skip, and the BMP writer stores like any
// other pixel.
Image::Image(int w, int h, Rgb fill)
    : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}

void Image::Set(int x, int y, Rgb c) {
    // The x test matters even inside the array: x equal to width would land on the first pixel of
    // the next row.
    if (x >= 0 && y >= 0 && x < width && y < height) {
        pixels[static_cast<size_t>(y) * width + x] = c;
    }
}

void Image::FillRect(int x0, int y0, int x1, int y1, Rgb c) {
    // The right and bottom edges are excluded, so 0, 0, 2, 2 fills four pixels and x1 <= x0 fills
    // none.
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Set(x, y, c);
        }
    }
}

void Image::Blit(const Image& src, int sx, int sy, int w, int h, int dx, int dy, int scale,
                 bool keyed) {
    for (int y = 0; y < h * scale; ++y) {
        for (int x = 0; x < w * scale; ++x) {
            // Integer division repeats each source pixel: at scale 3, x 0 to 2 read column sx and
            // 3 to 5 read sx + 1. The source rectangle must lie inside src; only the destination
            // may overhang.
            Rgb c = src.Get(sx + x / scale, sy + y / scale);
            if (!keyed || c != kKeyColour) {
                Set(dx + x, dy + y, c);
            }
        }
    }
}

void Image::BlitScaled(const Image& src, int sx, int sy, int sw, int sh, int dx, int dy, int dw,
                       int dh) {
    for (int y = 0; y < dh; ++y) {
        for (int x = 0; x < dw; ++x) {
            // Multiplying before dividing keeps the fraction: sw 8 into dw 4 reads columns 0, 2,
            // 4, 6, whereas x / dw would be 0 throughout.
            Set(dx + x, dy + y, src.Get(sx + x * sw / dw, sy + y * sh / dh));
        }
    }
}

Rgb Mix(Rgb a, Rgb b, double t) {
    auto lerp = [t](uint8_t p, uint8_t q) {
        // The clamp keeps the result between p and q, so it fits a byte; 10 to 20 at 0.25 gives
        // 12.5, rounded to 13.
        return static_cast<uint8_t>(std::lround(p + (q - p) * std::clamp(t, 0.0, 1.0)));
    };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b)};
}

namespace {

// The quoted strings of an XPM file, in order; comments and C syntax around them are skipped.
std::vector<std::string> XpmStrings(const std::string& text, const std::string& path) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        // Strings are consumed whole below, so this matches only outside them and a pixel row may
        // contain the comment mark.
        if (text.compare(i, 2, "/*") == 0) {
            size_t end = text.find("*/", i + 2);
            if (end == std::string::npos) {
                throw std::runtime_error(path + ": unterminated comment");
            }
            i = end + 2;
        } else if (text[i] == '"') {
            size_t end = text.find('"', i + 1);
            if (end == std::string::npos) {
                throw std::runtime_error(path + ": unterminated string");
            }
            out.push_back(text.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            ++i;
        }
    }
    return out;
}

Rgb ParseColour(const std::string& value, const std::string& path) {
    if (value == "None" || value == "none") {
        return kKeyColour;
    }
    if (value.size() == 7 && value[0] == '#') {
        unsigned long v = std::stoul(value.substr(1), nullptr, 16);
        // The casts keep the low eight bits: #FF8000 shifted by 8 is 0xFF80, which leaves 0x80 for
        // green.
        return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                static_cast<uint8_t>(v)};
    }
    throw std::runtime_error(path + ": unsupported colour '" + value + "'");
}

}  // namespace

Image ReadXpm(const std::string& path) {
    std::vector<std::string> s =
        XpmStrings(ReadNamedInputFile(path, kMaxMediaSourceBytes, "a picture"), path);
    if (s.empty()) {
        throw std::runtime_error(path + ": no XPM header");
    }
    int w = 0, h = 0, colours = 0, cpp = 0;
    std::istringstream header(s[0]);
    if (!(header >> w >> h >> colours >> cpp) || w <= 0 || h <= 0 || w > 4096 || h > 4096 ||
        colours <= 0 || cpp <= 0 || cpp > 4) {
        throw std::runtime_error(path + ": bad XPM header '" + s[0] + "'");
    }
    // One header, the colour lines, then the rows: "32 48 5 1" needs 54 strings. Extra ones are
    // ignored.
    if (s.size() < static_cast<size_t>(1 + colours + h)) {
        throw std::runtime_error(path + ": file ends early");
    }
    std::map<std::string, Rgb> palette;
    for (int i = 0; i < colours; ++i) {
        const std::string& line = s[1 + i];
        if (line.size() < static_cast<size_t>(cpp)) {
            throw std::runtime_error(path + ": bad colour line");
        }
        // The code is cut off by position, not by whitespace, because a space can itself be a code
        // character.
        std::istringstream rest(line.substr(cpp));
        std::string key, value;
        bool found = false;
        while (rest >> key >> value) {
            if (key == "c") {
                palette[line.substr(0, cpp)] = ParseColour(value, path);
                found = true;
                break;
            }
        }
        if (!found) {
            throw std::runtime_error(path + ": colour line without 'c' value");
        }
    }
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        const std::string& row = s[1 + colours + y];
        if (row.size() != static_cast<size_t>(w * cpp)) {
            throw std::runtime_error(path + ": row " + std::to_string(y) + " has a wrong length");
        }
        for (int x = 0; x < w; ++x) {
            auto it = palette.find(row.substr(static_cast<size_t>(x) * cpp, cpp));
            if (it == palette.end()) {
                throw std::runtime_error(path + ": unknown colour code in row " +
                                         std::to_string(y));
            }
            image.pixels[static_cast<size_t>(y) * w + x] = it->second;
        }
    }
    return image;
}

void WriteBmp(const Image& image, const std::string& path) {
    // Rounds the row up to a multiple of four bytes, as BMP requires: width 5 gives 15, stored as
    // 16.
    const uint32_t rowBytes = (static_cast<uint32_t>(image.width) * 3 + 3) & ~3u;
    const uint32_t dataBytes = rowBytes * image.height;
    std::vector<uint8_t> out;
    // BMP numbers are little-endian, so the low byte goes first.
    auto u16 = [&out](uint32_t v) {
        out.push_back(v & 0xFF);
        out.push_back((v >> 8) & 0xFF);
    };
    auto u32 = [&u16](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    out.push_back('B');
    out.push_back('M');
    u32(54 + dataBytes);
    u32(0);
    u32(54);
    u32(40);  // BITMAPINFOHEADER
    u32(image.width);
    u32(image.height);  // positive: rows stored bottom-up
    u16(1);
    u16(24);
    u32(0);  // no compression
    u32(dataBytes);
    u32(2835);  // 72 dpi
    u32(2835);
    u32(0);
    u32(0);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            Rgb c = image.Get(x, y);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        for (uint32_t pad = image.width * 3; pad < rowBytes; ++pad) {
            out.push_back(0);
        }
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A failed open also leaves the stream in error, so this one test covers it too.
    if (!file) {
        throw std::runtime_error(path + ": cannot write");
    }
}
