// Level files for fixtures: written from lists of cells, or drawn as text with one
// character per cell:
//   '.' empty   '#' solid (7)   'E' exit (10)   'H' hazard (26)   'S' sign (4)
//   spawn codes on empty cells: 'P' player, 'F' Flyer, 'W' Wanderer, 'C' Crawler
#pragma once

#include <string>
#include <vector>

// Little-endian level file: W, H, reserved, three layers of W x H from the given
// cells (cells beyond the given ones are 0, so empty vectors give all-zero layers) and
// the spawn grid.
std::string MakeLevelFile(int width, int height, const std::vector<int>& back,
                          const std::vector<int>& main, const std::vector<int>& front,
                          const std::vector<int>& spawns);

// A level drawn as text: its main layer and spawn grid, row by row.
struct TextLevel {
    int width = 0;
    int height = 0;
    std::vector<int> main;
    std::vector<int> spawns;
};

// width x height empty cells, as text.
std::vector<std::string> EmptyTextLevel(int width, int height);
// Rows shorter than the first are filled with empty cells.
TextLevel ParseTextLevel(const std::vector<std::string>& rows);
// The level file of a text level, with empty back and front layers.
std::string TextLevelFile(const std::vector<std::string>& rows);
