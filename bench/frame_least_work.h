// The least-work floor of the frame, for each vector path's machine class: the
// same pixels written with nothing a frame could leave out. The background as one
// aligned memcpy of its picture; every keyed copy already clipped, its rows' kinds
// known, key-only rows skipped, opaque rows moved whole and mixed rows stored
// through a mask (worked out ahead on AVX-512; on SSE2 and AVX2, where a mask costs
// a load as the compare with the key costs an instruction, by that compare); every
// particle a bare read-modify-write of its four pixels; the upload a memcpy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/frame_scene.h"
#include "platform/graphics/surface.h"
#include "platform/system/simd_path.h"

class LeastWorkFloor {
  public:
    explicit LeastWorkFloor(const FrameScene& scene);
    // One piece of the floor as path's processors would draw it.
    void Draw(Piece piece, SimdPath path);

  private:
    // One row of a keyed copy that writes anything.
    struct Row {
        const uint16_t* src;
        uint16_t* dst;
        int width;
        bool opaque;
        uint16_t key;
        uint32_t firstMask;  // into masks_: one per 32-pixel block, mixed rows only
    };
    void DrawRows(const std::vector<Row>& rows, SimdPath path);

    const FrameScene& scene_;
    Surface back_;
    std::vector<uint16_t> texture_;
    std::vector<Row> rows_[kPieceCount];
    std::vector<uint32_t> masks_;
};
