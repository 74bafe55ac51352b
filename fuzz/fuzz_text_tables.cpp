// Feeds arbitrary bytes to the text tables as level names, sign texts and music values,
// from memory and from a file, and compares every record with the lines of the text:
// one line per record, LF or CR LF ends it, a long line is cut and its rest dropped.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "game/shell/crt_atoi.h"
#include "game/shell/text_tables.h"

namespace {

constexpr const char* kTarget = "fuzz_text_tables";
constexpr int kMaxRecordSize = 200;
constexpr int kMaxRecordCount = 24;

// The lines of the text as records of recordSize bytes: the expected table.
std::vector<char> ExpectedRecords(const uint8_t* text, size_t size, int recordSize,
                                  int recordCount) {
    std::vector<char> records(static_cast<size_t>(recordSize) * recordCount, 0);
    size_t pos = 0;
    for (int i = 0; i < recordCount && pos < size; ++i) {
        size_t end = pos;
        while (end < size && text[end] != '\n') {
            ++end;
        }
        size_t length = end - pos;
        if (end < size && length > 0 && text[end - 1] == '\r') {
            --length;  // CR LF ends the line; a CR elsewhere is a character
        }
        const size_t kept = length < static_cast<size_t>(recordSize - 1) ? length : recordSize - 1;
        std::memcpy(&records[static_cast<size_t>(i) * recordSize], text + pos, kept);
        pos = end + 1;
    }
    return records;
}

std::vector<int32_t> ExpectedValues(const uint8_t* text, size_t size, int count) {
    const std::vector<char> lines = ExpectedRecords(text, size, kMusicLineSize, count);
    std::vector<int32_t> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        values[i] = crt::atoi(&lines[static_cast<size_t>(i) * kMusicLineSize]);
    }
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    // The first two bytes choose the table's shape, the rest is its text.
    const int recordSize = 1 + data[0] % kMaxRecordSize;
    const int recordCount = 1 + data[1] % kMaxRecordCount;
    const uint8_t* text = data + 2;
    const size_t textSize = size - 2;
    const char* chars = reinterpret_cast<const char*>(text);

    const std::vector<char> expected = ExpectedRecords(text, textSize, recordSize, recordCount);
    std::vector<char> records(expected.size(), 'x');
    SplitTextRecords(chars, textSize, records.data(), recordSize, recordCount);
    Require(records == expected, kTarget, "the records are the lines of the text");

    const std::vector<int32_t> expectedValues = ExpectedValues(text, textSize, recordCount);
    std::vector<int32_t> values(expectedValues.size(), -12345);
    SplitMusicValues(chars, textSize, values.data(), recordCount);
    Require(values == expectedValues, kTarget, "the music values are the numbers of the lines");

    // The same text read from a file gives the same table (when the reader takes it).
    static MemoryFile file(kTarget);
    const std::string& path = file.Hold(text, textSize);
    std::vector<char> fromFile(expected.size(), 'x');
    if (ReadTextRecords(path.c_str(), fromFile.data(), recordSize, recordCount)) {
        Require(fromFile == expected, kTarget, "a file gives the records its text gives");
    }
    std::vector<int32_t> valuesFromFile(expectedValues.size(), -12345);
    if (ReadMusicValues(path.c_str(), valuesFromFile.data(), recordCount)) {
        Require(valuesFromFile == expectedValues, kTarget,
                "a file gives the music values its text gives");
    }
    return 0;
}
