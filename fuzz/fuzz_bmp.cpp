// Feeds arbitrary bytes to the picture loader as a BMP file: the header check first, then
// the game's own loader (which checks again and has SDL decode the bytes). Nothing the
// check accepts may crash SDL or make it reserve more than the decoded-size limit allows
// (the run's -malloc_limit_mb turns such an allocation into a finding).
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "platform/graphics/bmp_check.h"
#include "platform/graphics/surface.h"

namespace {
constexpr const char* kTarget = "fuzz_bmp";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const bool fits = BmpHeaderFits(data, size, size);
    if (!fits) {
        return 0;
    }
    static MemoryFile file(kTarget);
    Surface picture;
    if (!picture.LoadBmp(file.Hold(data, size).c_str())) {
        return 0;
    }
    const uint64_t width = static_cast<uint64_t>(picture.GetWidth());
    const uint64_t height = static_cast<uint64_t>(picture.GetHeight());
    Require(width >= 1 && height >= 1 && width <= kBmpMaxSide && height <= kBmpMaxSide, kTarget,
            "a loaded picture has the sides the check allows");
    Require(width * height * kBmpDecodedBytesPerPixel <= kBmpMaxDecodedBytes, kTarget,
            "a loaded picture is within the decoded-size limit");
    // Every pixel is there to be read and copied.
    Surface copy;
    Require(copy.Create(static_cast<int>(width), static_cast<int>(height)), kTarget,
            "a picture of the loaded size can be made");
    Require(picture.DrawOpaque(&copy, 0, 0), kTarget, "the loaded picture copies");
    Require(copy.GetPixel(static_cast<int>(width) - 1, static_cast<int>(height) - 1) ==
                picture.GetPixel(static_cast<int>(width) - 1, static_cast<int>(height) - 1),
            kTarget, "the last pixel copies");
    return 0;
}
