// Where the creatures of a level can ever be: every position each creature reaches under
// every random choice its rules allow, so a path that keeps out of these places meets no
// creature whatever the random numbers do.
#pragma once

#include <string>
#include <vector>

#include "tools/levelc/level.h"

class CreatureZones {
  public:
    // Explores every creature of the spawn grid. A creature that can leave the level by
    // more than a screen (a Flyer in open sky) is reported in escaped().
    explicit CreatureZones(const Level& level);

    // True when the rectangle shares a pixel with a place some creature can be.
    bool Overlaps(int x, int y, int width, int height) const;
    const std::vector<std::string>& escaped() const { return escaped_; }

  private:
    void Mark(int x, int y, int width, int height);
    void Build();

    int left_ = 0;  // world x of column 0 of the grids
    int top_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<int32_t> cover_;  // difference grid, then summed-area table of covered pixels
    std::vector<std::string> escaped_;
};
