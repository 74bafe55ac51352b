// The launcher reads the text box as C's atoi reads a string.
#include "launcher/level_number.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Runs each row of one table through ReadLevelNumber and compares the result. The rows fix the
// rules: leading white space and a single sign are accepted, digits count up to the first other
// character, and text without a number gives 0. Values outside int stop at INT_MAX or INT_MIN, a
// case C leaves undefined for atoi.
struct LevelTextCase {
    const char* name;
    std::string text;
    int level;
};

class ReadLevelNumberTest : public testing::TestWithParam<LevelTextCase> {};

TEST_P(ReadLevelNumberTest, ReadsAsAtoi) {
    // The quotes make leading and trailing spaces visible in a failure message.
    EXPECT_EQ(ReadLevelNumber(GetParam().text), GetParam().level) << '"' << GetParam().text << '"';
}

// In the last row the 255 spaces use up the whole length read, so no digit is seen and the result
// is 0.
const LevelTextCase kLevelTexts[] = {
    {"Digit", "3", 3},
    {"Empty", "", 0},
    {"DigitsThenLetters", "12abc", 12},
    {"Negative", "-1", -1},
    {"LeadingSpaces", "  7", 7},
    {"Letters", "abc", 0},
    {"LettersThenDigits", "a5", 0},
    {"Plus", "+4", 4},
    {"LeadingZeros", "007", 7},
    {"AllWhiteSpaceKinds", " \t\n\v\f\r9", 9},
    {"TrailingSpace", "8 ", 8},
    {"SpaceAfterSign", "- 1", 0},
    {"TwoSigns", "--1", 0},
    {"SignOnly", "-", 0},
    {"SpaceInsideNumber", "1 2", 1},
    {"DecimalPoint", "2.9", 2},
    {"HexIsNotRead", "0x10", 0},
    {"NegativeZero", "-0", 0},
    {"LargestInt", "2147483647", INT_MAX},
    {"SmallestInt", "-2147483648", INT_MIN},
    {"TooLarge", "2147483648", INT_MAX},
    {"TooSmall", "-2147483649", INT_MIN},
    {"FarTooLarge", std::string(40, '9'), INT_MAX},
    {"FarTooSmall", "-" + std::string(40, '9'), INT_MIN},
    // Only the first 255 characters are read: the number here is cut after its "4".
    {"CutAtTextLength", std::string(254, ' ') + "42", 4},
    {"BeyondTextLength", std::string(255, ' ') + "42", 0},
};

INSTANTIATE_TEST_SUITE_P(Texts, ReadLevelNumberTest, testing::ValuesIn(kLevelTexts),
                         [](const testing::TestParamInfo<LevelTextCase>& info) {
                             return info.param.name;
                         });

}  // namespace
