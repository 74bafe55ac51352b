// Small fixtures for the world tests.
#include "tests/world/world_fixtures.h"

#include <fstream>

namespace {

// Appends the low byte first whatever the host's byte order: 54 in 4 bytes becomes 54, 0, 0, 0. A
// size above 4 would shift past the value's 32 bits.
void PutLe(std::string& out, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

}  // namespace

void WriteBmp565(const std::string& fileName, int width, int height,
                 const std::function<uint16_t(int x, int y)>& pixel) {
    // Rows are padded to a multiple of 4 bytes: width 5 needs 15 and takes 16.
    const int rowSize = (width * 3 + 3) / 4 * 4;
    const uint32_t imageSize = static_cast<uint32_t>(rowSize * height);
    std::string out = "BM";
    // The pixels start after 14 + 40 = 54 header bytes. The field order and sizes below are fixed
    // by the format, and the positive height means bottom-up rows.
    PutLe(out, 54 + imageSize, 4);
    PutLe(out, 0, 4);
    PutLe(out, 54, 4);
    PutLe(out, 40, 4);
    PutLe(out, static_cast<uint32_t>(width), 4);
    PutLe(out, static_cast<uint32_t>(height), 4);
    PutLe(out, 1, 2);
    PutLe(out, 24, 2);
    PutLe(out, 0, 4);
    PutLe(out, imageSize, 4);
    PutLe(out, 2835, 4);
    PutLe(out, 2835, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    // Rows bottom-up; each 5- or 6-bit field widened so that narrowing gives it back.
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const uint16_t value = pixel(x, y);
            // Bytes go blue, green, red. A full 5-bit field 31 becomes 248, and 248 >> 3 is 31
            // again.
            row.push_back(static_cast<char>((value & 0x1F) << 3));
            row.push_back(static_cast<char>(((value >> 5) & 0x3F) << 2));
            row.push_back(static_cast<char>((value >> 11) << 3));
        }
        row.resize(static_cast<size_t>(rowSize), '\0');
        out += row;
    }
    // Binary mode keeps bytes equal to a newline from being translated.
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
}

// Returns the builder itself so calls can be chained; -1 is stored as four 0xFF bytes.
LevelBytes& LevelBytes::Int(int32_t value) {
    PutLe(bytes_, static_cast<uint32_t>(value), 4);
    return *this;
}

LevelBytes& LevelBytes::Ints(const std::vector<int32_t>& values) {
    for (int32_t value : values) {
        Int(value);
    }
    return *this;
}

// The cell count is not checked against the sizes, so tests can build short blocks or impossible
// sizes.
LevelBytes& LevelBytes::Block(int32_t columns, int32_t rows, const std::vector<int32_t>& cells) {
    return Int(columns).Int(rows).Ints(cells);
}

// The count is in 4-byte integers, not bytes, and must not be negative.
LevelBytes& LevelBytes::Zeros(int32_t count) {
    bytes_.append(static_cast<size_t>(count) * 4, '\0');
    return *this;
}

MemoryScreen::MemoryScreen() {
    back = screen.GetBack();
    back->Create(640, 480);
}

void MemoryScreen::Fill(uint16_t value) {
    for (int y = 0; y < back->GetHeight(); ++y) {
        for (int x = 0; x < back->GetWidth(); ++x) {
            // The pitch counts 16-bit pixels here and steps from row to row, so it need not equal
            // the width.
            back->GetPixels()[y * back->GetPitch() + x] = value;
        }
    }
}

uint16_t MemoryScreen::At(int x, int y) const {
    return static_cast<uint16_t>(back->GetPixel(x, y));
}
