// mkmedia: builds every file of the game's media/ folder (except the levels)
// from the sources in media-src/, and the application icons.
// Usage: mkmedia SOURCE_DIR OUTPUT_DIR | mkmedia --icons SOURCE_DIR ICON_DIR
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tools/files/input_file.h"
#include "tools/mkmedia/icons.h"
#include "tools/mkmedia/image.h"
#include "tools/mkmedia/module.h"
#include "tools/mkmedia/pictures.h"
#include "tools/mkmedia/sounds.h"
#include "tools/mkmedia/texts.h"

namespace {

constexpr int kModules = 7;
constexpr int kSounds = 7;
// A level plays for minutes: one pass of a song, its intro included, lasts two to
// three of them before it starts over.
constexpr double kShortestPass = 120.0;
constexpr double kLongestPass = 180.0;

struct SheetSpec {
    const char* source;  // XPM under media-src/art/
    const char* output;  // BMP under media/
    int frameWidth, frameHeight, columns, rows;
    // A pointer to member names a field without an object; Build applies it to its own Sheets. A
    // sheet with nullptr, such as debris, is still checked and written, just not kept.
    Image Sheets::*keep;  // where the drawn pictures find it, or none
};

// The frame grids the game cuts the sheets into.
const SheetSpec kSheets[] = {
    {"player", "gfx0", 32, 48, 6, 2, &Sheets::player},
    {"flyer", "gfx1", 32, 32, 3, 2, &Sheets::flyer},
    {"wanderer", "gfx2", 32, 64, 3, 2, &Sheets::wanderer},
    {"debris", "gfx3", 16, 16, 4, 4, nullptr},
    {"tiles", "gfx4", 32, 32, 8, 6, &Sheets::tiles},
    {"crawler", "gfx5", 64, 32, 4, 2, &Sheets::crawler},
};

// A sheet must be exactly its grid, each frame with the key colour at its top-left pixel.
void CheckSheet(const Image& img, const SheetSpec& s) {
    // The player's 6 x 2 frames of 32 x 48 need exactly 192 x 96 pixels. This test has to come
    // before the loops below, because Get does not check its coordinates.
    if (img.width != s.frameWidth * s.columns || img.height != s.frameHeight * s.rows) {
        throw std::runtime_error(std::string(s.source) + ".xpm: " + std::to_string(img.width) +
                                 " x " + std::to_string(img.height) + " does not match its grid");
    }
    for (int r = 0; r < s.rows; ++r) {
        for (int c = 0; c < s.columns; ++c) {
            // Frame origins are multiples of the frame size: column 3, row 2 of the 32 x 32 tiles
            // starts at (96, 64).
            if (img.Get(c * s.frameWidth, r * s.frameHeight) != kKeyColour) {
                throw std::runtime_error(std::string(s.source) + ".xpm: frame at column " +
                                         std::to_string(c) + ", row " + std::to_string(r) +
                                         " lacks the key colour in its top-left pixel");
            }
        }
    }
}

std::string ReadFile(const std::string& path) {
    return ReadNamedInputFile(path, kMaxMediaSourceBytes, "a media source");
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // This covers a failed open as well, since writing to a stream that did not open leaves it in
    // a failed state.
    if (!out) {
        throw std::runtime_error(path + ": cannot write");
    }
}

// The hero's sheet, checked like every sheet the game reads.
Image ReadPlayerSheet(const std::string& src) {
    // The hero is picked by position, so the player must stay the first entry of kSheets.
    Image img = ReadXpm(src + "/art/" + kSheets[0].source + ".xpm");
    CheckSheet(img, kSheets[0]);
    return img;
}

void Build(const std::string& src, const std::string& out) {
    Sheets sheets;
    for (const SheetSpec& s : kSheets) {
        Image img = ReadXpm(src + "/art/" + s.source + ".xpm");
        CheckSheet(img, s);
        WriteBmp(img, out + "/" + s.output + ".bmp");
        if (s.keep) {
            sheets.*s.keep = img;
        }
    }
    Image hud = ReadXpm(src + "/art/hud.xpm");
    if (hud.Get(0, 0) != kKeyColour) {
        throw std::runtime_error("hud.xpm: the top-left pixel must be the key colour");
    }
    WriteBmp(hud, out + "/gfx7.bmp");
    Image life = ReadXpm(src + "/art/life.xpm");
    if (life.width > 8) {
        throw std::runtime_error("life.xpm: wider than the 8 pixels between two life icons");
    }
    WriteBmp(life, out + "/gfx8.bmp");

    WriteBmp(DrawBackground(), out + "/gfx6.bmp");
    WriteBmp(DrawTitle(sheets), out + "/scr0.bmp");
    WriteBmp(DrawAttract(sheets), out + "/scr1.bmp");
    WriteBmp(DrawSpawnIcons(sheets), out + "/spawns.bmp");
    // The game window's icon, the desktop icons' figure; its key colour is see-through.
    WriteBmp(DrawIcon(sheets.player, kWindowIconSize), out + "/icon.bmp");

    for (int i = 0; i < kSounds; ++i) {
        WriteWav(SynthSound(i), out + "/snd" + std::to_string(i) + ".wav");
    }
    for (int i = 0; i < kModules; ++i) {
        const std::string name = "mus" + std::to_string(i);
        ModuleInfo info;
        std::vector<uint8_t> mod =
            CompileModule(ReadFile(src + "/music/" + name + ".txt"), name + ".txt", &info);
        if (info.seconds < kShortestPass || info.seconds > kLongestPass) {
            throw std::runtime_error(name + ".txt: plays " + std::to_string(info.seconds) +
                                     " s in one pass; 120 to 180 s are wanted");
        }
        WriteFile(out + "/" + name + ".mod", mod);
    }
    CopyTextTable(src + "/text/txt2.txt", out + "/txt2.txt", 62, false);
    CopyTextTable(src + "/text/txt0.txt", out + "/txt0.txt", 126, false);
    CopyTextTable(src + "/text/txt3.txt", out + "/txt3.txt", 30, true);
}

}  // namespace

int main(int argc, char** argv) {
    // The count is compared first, so argv[1] is read only when it exists. Four arguments without
    // --icons fall through to the usage text.
    const bool icons = argc == 4 && std::string(argv[1]) == "--icons";
    if (argc != 3 && !icons) {
        std::fprintf(stderr,
                     "usage: mkmedia SOURCE_DIR OUTPUT_DIR\n"
                     "       mkmedia --icons SOURCE_DIR ICON_DIR\n");
        return 2;
    }
    try {
        if (icons) {
            // Creates missing parent folders too and accepts an existing one. The writers need
            // this, as opening a file for output does not create its folder.
            std::filesystem::create_directories(argv[3]);
            WriteIcons(ReadPlayerSheet(argv[2]), argv[3]);
        } else {
            std::filesystem::create_directories(argv[2]);
            Build(argv[1], argv[2]);
        }
    } catch (const std::exception& e) {
        // A failed build returns 1 and wrong arguments return 2, so a calling script can tell them
        // apart.
        std::fprintf(stderr, "mkmedia: %s\n", e.what());
        TTF_Quit();
        return 1;
    }
    TTF_Quit();
    return 0;
}
