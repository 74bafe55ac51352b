// Test suites run once per vector path of the pixel loops, each forced in turn; a
// path this processor lacks is skipped, and says so, rather than run as a narrower one.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/system/simd_path.h"

class ForcedSimdPath : public ::testing::TestWithParam<SimdPath> {
  protected:
    void SetUp() override {
        if (GetParam() > BestSimdPath()) {
            GTEST_SKIP() << SimdPathName(GetParam()) << " is not on this processor";
        }
        ForceSimdPath(GetParam());
    }
    void TearDown() override { UnforceSimdPath(); }
};

inline const auto kEverySimdPath =
    ::testing::Values(SimdPath::kSse2, SimdPath::kAvx2, SimdPath::kAvx512);

inline std::string SimdPathTestName(const ::testing::TestParamInfo<SimdPath>& info) {
    static const char* const kNames[kSimdPathCount] = {"Sse2", "Avx2", "Avx512"};
    return kNames[static_cast<int>(info.param)];
}
