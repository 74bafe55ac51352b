// The launcher reads the text box as C's atoi reads a string.
#include "launcher/level_number.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

struct LevelTextCase {
    const char* name;
    std::string text;
    int level;
};

class ReadLevelNumberTest : public testing::TestWithParam<LevelTextCase> {};

TEST_P(ReadLevelNumberTest, ReadsAsAtoi) {
    EXPECT_EQ(ReadLevelNumber(GetParam().text), GetParam().level) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadLevelNumberTest,
    testing::Values(
        LevelTextCase{"Digit", "3", 3}, LevelTextCase{"Empty", "", 0},
        LevelTextCase{"DigitsThenLetters", "12abc", 12}, LevelTextCase{"Negative", "-1", -1},
        LevelTextCase{"LeadingSpaces", "  7", 7}, LevelTextCase{"Letters", "abc", 0},
        LevelTextCase{"LettersThenDigits", "a5", 0}, LevelTextCase{"Plus", "+4", 4},
        LevelTextCase{"LeadingZeros", "007", 7},
        LevelTextCase{"AllWhiteSpaceKinds", " \t\n\v\f\r9", 9},
        LevelTextCase{"TrailingSpace", "8 ", 8}, LevelTextCase{"SpaceAfterSign", "- 1", 0},
        LevelTextCase{"TwoSigns", "--1", 0}, LevelTextCase{"SignOnly", "-", 0},
        LevelTextCase{"SpaceInsideNumber", "1 2", 1}, LevelTextCase{"DecimalPoint", "2.9", 2},
        LevelTextCase{"HexIsNotRead", "0x10", 0}, LevelTextCase{"NegativeZero", "-0", 0},
        LevelTextCase{"LargestInt", "2147483647", INT_MAX},
        LevelTextCase{"SmallestInt", "-2147483648", INT_MIN},
        LevelTextCase{"TooLarge", "2147483648", INT_MAX},
        LevelTextCase{"TooSmall", "-2147483649", INT_MIN},
        LevelTextCase{"FarTooLarge", std::string(40, '9'), INT_MAX},
        LevelTextCase{"FarTooSmall", "-" + std::string(40, '9'), INT_MIN},
        // Only the first 255 characters are read: the number here is cut after its "4".
        LevelTextCase{"CutAtTextLength", std::string(254, ' ') + "42", 4},
        LevelTextCase{"BeyondTextLength", std::string(255, ' ') + "42", 0}),
    [](const testing::TestParamInfo<LevelTextCase>& info) { return info.param.name; });

}  // namespace
