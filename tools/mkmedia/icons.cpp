// The application icons, drawn from the hero's own frame.
#include "tools/mkmedia/icons.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kFrameWidth = 32;
constexpr int kFrameHeight = 48;

struct Box {
    int x0, y0, x1, y1;  // x1, y1 one past the last pixel
};

// The smallest rectangle holding every pixel of the frame that is not the key colour.
Box FigureBox(const Image& sheet) {
    Box box{kFrameWidth, kFrameHeight, 0, 0};
    for (int y = 0; y < kFrameHeight; ++y) {
        for (int x = 0; x < kFrameWidth; ++x) {
            if (sheet.Get(x, y) != kKeyColour) {
                box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1),
                       std::max(box.y1, y + 1)};
            }
        }
    }
    return box.x1 > box.x0 ? box : Box{0, 0, kFrameWidth, kFrameHeight};
}

// A PNG with an alpha channel: the key colour becomes fully transparent.
void WritePng(const Image& image, const std::string& path) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        throw std::runtime_error(path + ": " + SDL_GetError());
    }
    for (int y = 0; y < image.height; ++y) {
        uint8_t* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < image.width; ++x) {
            const Rgb c = image.Get(x, y);
            const uint8_t alpha = c == kKeyColour ? 0 : 255;
            const uint8_t rgba[4] = {alpha ? c.r : uint8_t{0}, alpha ? c.g : uint8_t{0},
                                     alpha ? c.b : uint8_t{0}, alpha};
            std::copy(rgba, rgba + 4, row + 4 * x);
        }
    }
    const int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        throw std::runtime_error(path + ": " + IMG_GetError());
    }
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes;
    if (in) {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (bytes.empty()) {
        throw std::runtime_error(path + ": cannot be read back");
    }
    return bytes;
}

void Put16(std::vector<uint8_t>* out, uint32_t value) {
    out->push_back(static_cast<uint8_t>(value));
    out->push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>* out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// A Windows icon file holding the PNGs, one image per size (PNG images in icon files
// are read by every Windows since Vista; the 256 one must be PNG anyway).
void WriteIco(const std::vector<std::vector<uint8_t>>& pngs, const std::string& path) {
    constexpr uint32_t kHeaderSize = 6;
    constexpr uint32_t kEntrySize = 16;
    std::vector<uint8_t> file;
    Put16(&file, 0);  // reserved
    Put16(&file, 1);  // an icon, not a cursor
    Put16(&file, static_cast<uint32_t>(pngs.size()));
    uint32_t offset = kHeaderSize + kEntrySize * static_cast<uint32_t>(pngs.size());
    for (size_t i = 0; i < pngs.size(); ++i) {
        const int size = kIconSizes[i];
        // Width and height; 0 stands for 256.
        file.push_back(static_cast<uint8_t>(size >= 256 ? 0 : size));
        file.push_back(static_cast<uint8_t>(size >= 256 ? 0 : size));
        file.push_back(0);  // no palette
        file.push_back(0);  // reserved
        Put16(&file, 1);    // colour planes
        Put16(&file, 32);   // bits per pixel
        Put32(&file, static_cast<uint32_t>(pngs[i].size()));
        Put32(&file, offset);
        offset += static_cast<uint32_t>(pngs[i].size());
    }
    for (const std::vector<uint8_t>& png : pngs) {
        file.insert(file.end(), png.begin(), png.end());
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    if (!out.flush()) {
        throw std::runtime_error(path + ": cannot be written");
    }
}

}  // namespace

Image DrawIcon(const Image& playerSheet, int size) {
    const Box box = FigureBox(playerSheet);
    const int width = box.x1 - box.x0;
    const int height = box.y1 - box.y0;
    const int side = std::max(width, height);
    Image icon(size, size);
    const int scale = size / side;
    if (scale >= 1) {
        icon.Blit(playerSheet, box.x0, box.y0, width, height, (size - width * scale) / 2,
                  (size - height * scale) / 2, scale);
    } else {
        // Both sides by the same factor, so the figure keeps its shape.
        const int scaledWidth = width * size / side;
        const int scaledHeight = height * size / side;
        icon.BlitScaled(playerSheet, box.x0, box.y0, width, height, (size - scaledWidth) / 2,
                        (size - scaledHeight) / 2, scaledWidth, scaledHeight);
    }
    return icon;
}

void WriteIcons(const Image& playerSheet, const std::string& outputDir) {
    std::vector<std::vector<uint8_t>> pngs;
    for (int size : kIconSizes) {
        const std::string path = outputDir + "/" + std::to_string(size) + ".png";
        WritePng(DrawIcon(playerSheet, size), path);
        pngs.push_back(ReadBytes(path));
    }
    WriteIco(pngs, outputDir + "/" + kIconFileName);
}
