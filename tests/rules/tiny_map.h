// A main layer drawn as text for the rules' tests: '.' Empty, '#' Solid, 'E' Exit,
// '^' Hazard, 'S' Sign, one string per row.
#pragma once

#include <string>
#include <vector>

#include "game/rules/tile_grid.h"

class TinyMap {
  public:
    explicit TinyMap(const std::vector<std::string>& rows) {
        rows_ = static_cast<int32_t>(rows.size());
        columns_ = rows_ > 0 ? static_cast<int32_t>(rows[0].size()) : 0;
        for (const std::string& row : rows) {
            for (char c : row) {
                cells_.push_back(c == '#' ? 7 : c == 'E' ? 10 : c == '^' ? 26 : c == 'S' ? 4 : 0);
            }
        }
    }
    TileGrid Grid() const { return {cells_.data(), columns_, rows_}; }

  private:
    std::vector<int32_t> cells_;
    int32_t columns_ = 0;
    int32_t rows_ = 0;
};
