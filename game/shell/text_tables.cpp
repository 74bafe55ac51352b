// Line-by-line reading of the text tables, from memory or from a file.
#include "game/shell/text_tables.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/shell/crt_atoi.h"
#include "platform/files/media_folder.h"
#include "platform/files/outside_file.h"
#include "platform/files/refusal.h"

namespace {

constexpr int kEnd = -1;
constexpr uint64_t kTextTableMaxBytes = 64 * 1024;

// Bytes one at a time from memory, with one byte of look-ahead.
class ByteSource {
  public:
    ByteSource(const char* text, size_t size) : text_(text), size_(size) {}

    int Get() {
        if (pending_ != kNone) {
            const int c = pending_;
            pending_ = kNone;
            return c;
        }
        return pos_ < size_ ? static_cast<unsigned char>(text_[pos_++]) : kEnd;
    }
    void Unget(int c) { pending_ = c; }

  private:
    static constexpr int kNone = -2;
    const char* text_ = nullptr;
    size_t size_ = 0;
    size_t pos_ = 0;
    int pending_ = kNone;
};

// Reads one line into line (at most capacity - 1 characters, zero-terminated); the
// rest of an over-long line and its line end are consumed. False at the end of the
// text when no line was left.
bool ReadLine(ByteSource* source, char* line, int capacity) {
    std::memset(line, 0, static_cast<size_t>(capacity));
    int c = source->Get();
    if (c == kEnd) {
        return false;
    }
    int length = 0;
    for (; c != kEnd; c = source->Get()) {
        if (c == '\n') {
            break;
        }
        if (c == '\r') {
            const int next = source->Get();
            if (next == '\n') {
                break;
            }
            source->Unget(next);
        }
        if (length < capacity - 1) {
            line[length++] = static_cast<char>(c);
        }
    }
    return true;
}

void SplitRecords(ByteSource* source, char* records, int recordSize, int recordCount) {
    for (int i = 0; i < recordCount; ++i) {
        ReadLine(source, records + static_cast<size_t>(i) * recordSize, recordSize);
    }
}

void SplitValues(ByteSource* source, int32_t* values, int count) {
    char line[kMusicLineSize];
    for (int i = 0; i < count; ++i) {
        values[i] = ReadLine(source, line, kMusicLineSize) ? crt::atoi(line) : 0;
    }
}

// A table is read whole; one that is no regular file or is larger than any table
// could sensibly be cannot be read, and is reported as refused.
bool ReadTable(const char* fileName, std::vector<uint8_t>* bytes) {
    std::string why;
    if (!ReadOutsideFile(MediaPath(fileName).c_str(), kTextTableMaxBytes, bytes, &why)) {
        if (why != kOutsideFileNotFound) {
            ReportRefusal(fileName, why.c_str());
        }
        return false;
    }
    return true;
}

}  // namespace

void SplitTextRecords(const char* text, size_t size, char* records, int recordSize,
                      int recordCount) {
    ByteSource source(text, size);
    SplitRecords(&source, records, recordSize, recordCount);
}

void SplitMusicValues(const char* text, size_t size, int32_t* values, int count) {
    ByteSource source(text, size);
    SplitValues(&source, values, count);
}

bool ReadTextRecords(const char* fileName, char* records, int recordSize, int recordCount) {
    std::vector<uint8_t> bytes;
    if (!ReadTable(fileName, &bytes)) {
        return false;
    }
    SplitTextRecords(reinterpret_cast<const char*>(bytes.data()), bytes.size(), records, recordSize,
                     recordCount);
    return true;
}

bool ReadMusicValues(const char* fileName, int32_t* values, int count) {
    std::vector<uint8_t> bytes;
    if (!ReadTable(fileName, &bytes)) {
        return false;
    }
    SplitMusicValues(reinterpret_cast<const char*>(bytes.data()), bytes.size(), values, count);
    return true;
}
