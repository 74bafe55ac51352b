// The level file's checks name the first fault they meet, and where, as levelc reports
// it; a file that passes gives its sizes.
#include <gtest/gtest.h>

#include <string>

#include "game/rules/level_file.h"

namespace {

// Builds a level file by chained calls: three header integers, then the sizes and cells of the
// back, main and front layers. Each call returns the object itself, so a case is one expression
// ending in .data, copied before the temporary goes.
struct Bytes {
    std::string data;
    Bytes& Int(int32_t value) {
        for (int i = 0; i < 4; ++i) {
            // Lowest byte first. The unsigned cast makes negative values shift in plain bits: -5
            // becomes FB FF FF FF.
            data.push_back(static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
        }
        return *this;
    }
    // A layer block of columns x rows cells, all 0, of which only `cells` are written.
    Bytes& Block(int32_t columns, int32_t rows, int64_t cells = -1) {
        Int(columns).Int(rows);
        // -1 asks for all the cells, as 0 is a count in use: sizes with no cells behind them. The
        // product is taken in 64 bits so that large sides cannot overflow it.
        const int64_t count = cells >= 0 ? cells : int64_t{columns} * rows;
        data.append(static_cast<size_t>(4 * count), '\0');
        return *this;
    }
};

TEST(LevelFileFault, NamesTheFirstFaultAndItsLayer) {
    struct Case {
        const char* name;
        std::string bytes;
        LevelFileFault fault;
        int layer;
    };
    // Missing cells show only when the next layer's sizes are read: 299 of 300 back cells give a
    // fault on layer 1, while a front layer with 7 of 300 passes. The 4000 x 4000 back layer has
    // no cells at all and still gives kTooManyCells, so the count is tested before the bytes.
    const Case cases[] = {
        {"eleven bytes", std::string(11, '\0'), LevelFileFault::kShortHeader, 0},
        {"19 x 15", Bytes().Int(19).Int(15).Int(0).data, LevelFileFault::kBelowOneScreen, 0},
        {"20 x 14", Bytes().Int(20).Int(14).Int(0).data, LevelFileFault::kBelowOneScreen, 0},
        {"a spawn grid over the limit", Bytes().Int(4001).Int(4000).Int(0).data,
         LevelFileFault::kTooManyCells, 0},
        {"no back layer sizes", Bytes().Int(20).Int(15).Int(0).data,
         LevelFileFault::kShortLayerSizes, 0},
        {"a short back layer", Bytes().Int(20).Int(15).Int(0).Block(20, 15, 299).data,
         LevelFileFault::kShortLayerSizes, 1},
        {"a main layer 4097 wide", Bytes().Int(20).Int(15).Int(0).Block(20, 15).Block(4097, 1).data,
         LevelFileFault::kLayerSide, 1},
        {"a front layer 0 high",
         Bytes().Int(20).Int(15).Int(0).Block(20, 15).Block(20, 15).Block(20, 0).data,
         LevelFileFault::kLayerSide, 2},
        {"a back layer that takes the total over the limit",
         Bytes().Int(20).Int(15).Int(0).Block(4000, 4000, 0).data, LevelFileFault::kTooManyCells,
         0},
        {"a short front layer and no spawns",
         Bytes().Int(20).Int(15).Int(0).Block(20, 15).Block(20, 15).Block(20, 15, 7).data,
         LevelFileFault::kNone, 0},
    };
    for (const Case& c : cases) {
        LevelLayout layout;
        // No layer has the number -1, so the comparison also proves that the call sets it, to 0
        // when there is no fault.
        int layer = -1;
        const auto* data = reinterpret_cast<const unsigned char*>(c.bytes.data());
        EXPECT_EQ(FindLevelBytesFault(data, c.bytes.size(), &layout, &layer), c.fault) << c.name;
        EXPECT_EQ(layer, c.layer) << c.name;
        EXPECT_EQ(IsLoadableLevelFile(data, c.bytes.size()), c.fault == LevelFileFault::kNone)
            << c.name;
    }
}

TEST(LevelFileFault, APassingFileGivesEveryLayersSize) {
    // Layers may differ from the header's size: 2 x 1 passes although the header itself needs 20 x
    // 15. 4096 columns pass where 4097 fail, and the third integer may be negative.
    const std::string bytes =
        Bytes().Int(30).Int(16).Int(-5).Block(2, 1).Block(30, 16).Block(4096, 3).data;
    LevelLayout layout;
    ASSERT_EQ(FindLevelBytesFault(reinterpret_cast<const unsigned char*>(bytes.data()),
                                  bytes.size(), &layout),
              LevelFileFault::kNone);
    EXPECT_EQ(layout.width, 30);
    EXPECT_EQ(layout.height, 16);
    const int32_t columns[] = {2, 30, 4096};
    const int32_t rows[] = {1, 16, 3};
    for (int i = 0; i < kLayerCount; ++i) {
        EXPECT_EQ(layout.columns[i], columns[i]) << i;
        EXPECT_EQ(layout.rows[i], rows[i]) << i;
    }
}

}  // namespace
