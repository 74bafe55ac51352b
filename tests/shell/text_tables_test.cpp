/*
 * Checks how the text tables are cut into fixed-size, zero-terminated records and into numbers,
 * one line for each entry. Most cases work on text in memory through SplitTextRecords and
 * SplitMusicValues; the last two tests go through the functions that read a file. Buffers are
 * filled with a marker beforehand, so an entry that was skipped, or touched when it should not be,
 * shows up.
 */
#include "game/shell/text_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "game/shell/shell.h"
#include "tests/support/temp_folder.h"

namespace {

// The ten level-name records read from text.
std::vector<std::string> LevelNames(const std::string& text) {
    char records[kLevelCount][kLevelNameSize];
    std::memset(records, 'Z', sizeof records);  // what was there before must not show
    SplitTextRecords(text.data(), text.size(), &records[0][0], kLevelNameSize, kLevelCount);
    std::vector<std::string> names;
    for (const auto& record : records) {
        // The last byte must be zero even for a short name such as "Wald", where the fill would
        // otherwise still stand. The string built next reads up to the first zero and would run
        // into the following record without one.
        EXPECT_EQ(record[kLevelNameSize - 1], '\0');
        names.emplace_back(record);
    }
    return names;
}

struct TableCase {
    const char* what;
    std::string text;
    std::vector<std::string> firstRecords;  // the rest must be empty
};

class TextRecords : public ::testing::TestWithParam<TableCase> {};

TEST_P(TextRecords, OneLineIsOneRecord) {
    const std::vector<std::string> names = LevelNames(GetParam().text);
    const std::vector<std::string>& expected = GetParam().firstRecords;
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i], i < expected.size() ? expected[i] : "") << "record " << i;
    }
}

const std::string k70(70, 'n');

INSTANTIATE_TEST_SUITE_P(
    Cases, TextRecords,
    ::testing::Values(
        TableCase{"ten characters and LF", "0123456789\nzwei\n", {"0123456789", "zwei"}},
        TableCase{"CR LF", "Wald\r\nH\xF6hle\r\n", {"Wald", "H\xF6hle"}},
        TableCase{"last line without a line end", "eins\nvier", {"eins", "vier"}},
        TableCase{"empty line keeps its place", "a\n\nc\n", {"a", "", "c"}},
        // Cut to the record's 63 characters; the rest of the line is dropped, so the
        // next line stays in the next record.
        TableCase{"over-long line", k70 + "\nzwei\n", {std::string(63, 'n'), "zwei"}},
        TableCase{"63 characters fit", std::string(63, 'm') + "\r\nb", {std::string(63, 'm'), "b"}},
        TableCase{"a lone CR is text", "a\rb\n", {"a\rb"}},
        TableCase{"more than ten lines",
                  "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\nzehn\n",
                  {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        TableCase{"empty file", "", {}}),
    [](const ::testing::TestParamInfo<TableCase>& info) {
        std::string name;
        // GoogleTest allows only letters, digits and underscores in these names, so "CR LF"
        // becomes CR_LF. The results must also be unique: two descriptions that differ only in
        // punctuation would clash.
        for (const char* p = info.param.what; *p != '\0'; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

TEST(MusicValues, OneNumberPerLineReadWithAtoi) {
    int32_t values[kLevelCount];
    // The eighth line is 42 characters long. If its tail were taken for a line of its own, 9 would
    // land in values[8], where 4 is expected.
    const std::string text = "0\n1\r\n1\n2\nx\n 5\n-1\n3" + std::string(40, ' ') + "9\n4\n";
    // 77 is none of the expected values, so an entry that was never written fails the comparison,
    // the missing tenth line included.
    std::fill(values, values + kLevelCount, 77);
    SplitMusicValues(text.data(), text.size(), values, kLevelCount);
    // "x" gives 0; the long line's tail is dropped; the missing tenth line gives 0.
    const int32_t expected[kLevelCount] = {0, 1, 1, 2, 0, 5, -1, 3, 4, 0};
    for (int i = 0; i < kLevelCount; ++i) {
        EXPECT_EQ(values[i], expected[i]) << "line " << i;
    }
}

// A failed read returns false and leaves the caller's buffer as it was, so values set beforehand
// survive.
TEST(TextRecordsFile, MissingFileChangesNothing) {
    char records[kLevelCount][kSignTextSize];
    std::memset(records, 'Q', sizeof records);
    EXPECT_FALSE(
        ReadTextRecords("no/such/folder/txt0.txt", &records[0][0], kSignTextSize, kLevelCount));
    EXPECT_EQ(records[0][0], 'Q');
    int32_t values[kLevelCount] = {7};
    EXPECT_FALSE(ReadMusicValues("no/such/folder/txt3.txt", values, kLevelCount));
    EXPECT_EQ(values[0], 7);
}

TEST(TextRecordsFile, ReadsTheSameAsFromMemory) {
    const TempFolder folder("brumbix-text");
    ASSERT_FALSE(folder.Path().empty());
    // Three line forms in one file: CR LF, a line too long for its record, and a last line without
    // an end.
    const std::string text = "Schild eins\r\n" + std::string(200, 's') + "\nSchild drei";
    folder.Write("txt0.txt", text);

    char records[kLevelCount][kSignTextSize];
    ASSERT_TRUE(ReadTextRecords(folder.File("txt0.txt").c_str(), &records[0][0], kSignTextSize,
                                kLevelCount));
    EXPECT_STREQ(records[0], "Schild eins");
    // 127 of the 200 characters are kept, and the other 73 must not spill into records[2].
    EXPECT_EQ(std::string(records[1]), std::string(127, 's'));
    EXPECT_STREQ(records[2], "Schild drei");
    EXPECT_STREQ(records[3], "");
}

}  // namespace
