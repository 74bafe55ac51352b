/*
 * Checks that crt::atoi skips leading white space, takes one optional sign, stops at the first
 * non-digit, gives 0 without digits and holds at the int32_t limits.
 */
#include "game/shell/crt_atoi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct AtoiCase {
    const char* text;
    int32_t value;
};

class CrtAtoi : public ::testing::TestWithParam<AtoiCase> {};

// Runs once for each entry in the list below, and a failure shows the text in quotes so that
// blanks can be seen.
TEST_P(CrtAtoi, ReadsLikeTheCLibrary) {
    EXPECT_EQ(crt::atoi(GetParam().text), GetParam().value) << "'" << GetParam().text << "'";
}

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// "- 3" and "--3" give 0 because a digit must follow the single sign directly.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrtAtoi,
    ::testing::Values(AtoiCase{"5", 5}, AtoiCase{" 7", 7}, AtoiCase{"3x", 3}, AtoiCase{"x", 0},
                      AtoiCase{"", 0}, AtoiCase{"-1", -1}, AtoiCase{"+4", 4},
                      AtoiCase{"\t\n\v\f\r 9", 9}, AtoiCase{"- 3", 0}, AtoiCase{"--3", 0},
                      AtoiCase{"007", 7}, AtoiCase{"12 34", 12}, AtoiCase{"10\n", 10},
                      AtoiCase{"2147483647", kMax}, AtoiCase{"-2147483648", kMin},
                      // Beyond the range the value saturates instead of overflowing.
                      AtoiCase{"2147483648", kMax}, AtoiCase{"-2147483649", kMin},
                      AtoiCase{"99999999999999999999999", kMax},
                      AtoiCase{"-99999999999999999999999", kMin}));

}  // namespace
