// The application icons: the hero's standing frame on a transparent square, one PNG
// per size the desktop's icon theme asks for, and a Windows icon file of them all.
#pragma once

#include <string>

#include "tools/mkmedia/image.h"

// The icon sizes, in pixels a side.
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};
// The size of media/icon.bmp, the icon the game sets on its window.
constexpr int kWindowIconSize = 64;

// The hero's standing frame (the player sheet's first, 32 x 48) cut to the figure and
// centred on a size x size square; key-coloured pixels stay the key colour. Sizes the
// figure fits into whole times are integer multiples (crisp pixel art with a margin),
// smaller ones are scaled down by nearest neighbour.
Image DrawIcon(const Image& playerSheet, int size);

// The Windows icon file beside them: every size in one file, for Game.exe's resources.
constexpr char kIconFileName[] = "brumbix.ico";

// Writes every size as OUTPUT_DIR/<size>.png, the key colour transparent, and all of
// them as OUTPUT_DIR/brumbix.ico.
void WriteIcons(const Image& playerSheet, const std::string& outputDir);
