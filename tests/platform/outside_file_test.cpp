// The checks outside files pass before they are read: what stands at the path, and
// what a sample or song file must look like.
#include "platform/files/outside_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/sound_check.h"
#include "tests/support/fixture_bytes.h"

namespace {

namespace fs = std::filesystem;

// Tests the gatekeepers for files that come from outside: ReadOutsideFile and CheckOutsideFile
// judge what stands at a path, while SampleAcceptable and SongAcceptable judge bytes already in
// memory. TestPath clears whatever an earlier run left under a name, since making a link or a FIFO
// fails when the name is taken, and WriteText builds on it. The cases sit in tables whose reason
// text is compared word for word; an empty reason means the input must be accepted.
std::string TestPath(const std::string& name) {
    const std::string path = ::testing::TempDir() + "outside-" + name;
    std::error_code ignored;
    fs::remove_all(path, ignored);
    return path;
}

std::string WriteText(const std::string& name, const std::string& text) {
    const std::string path = TestPath(name);
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return path;
}

// The limit is inclusive: the ten-byte file passes at 10 and is refused at 9. Links are judged by
// their target, so a link to a regular file is read and one to a device is not. A path that runs
// through a regular file counts as not found.
TEST(OutsideFile, OnlyRegularFilesWithinTheLimitAreRead) {
    const std::string text = "ten bytes!";
    const std::string regular = WriteText("regular", text);
    const std::string link = TestPath("link");
    fs::create_symlink(regular, link);
    const std::string folder = TestPath("folder");
    fs::create_directory(folder);
    const std::string fifo = TestPath("fifo");
    // Opening a FIFO for reading normally blocks until a writer comes, so a reader that opened it
    // without care would hang the test here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string zeroLink = TestPath("zero");
    fs::create_symlink("/dev/zero", zeroLink);
    const struct {
        const char* name;
        std::string path;
        uint64_t maxBytes;
        const char* why;  // empty: read
    } cases[] = {
        {"a regular file", regular, 10, ""},
        {"a link to it", link, 10, ""},
        {"one byte over the limit", regular, 9, "over 9 bytes"},
        {"a folder", folder, 10, "a directory"},
        {"a FIFO without a writer", fifo, 10, "a FIFO"},
        {"a link to an endless device", zeroLink, 10, "a device"},
        {"nothing", TestPath("missing"), 10, kOutsideFileNotFound},
        {"a path through a file", regular + "/x", 10, kOutsideFileNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes;
        std::string why;
        uint64_t size = 0;
        const bool read = ReadOutsideFile(c.path.c_str(), c.maxBytes, &bytes, &why);
        // The check alone must give the same verdict as the read, and it takes a null reason when
        // the caller does not want one.
        EXPECT_EQ(CheckOutsideFile(c.path.c_str(), c.maxBytes, &size, nullptr), read);
        if (*c.why == '\0') {
            ASSERT_TRUE(read) << why;
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
            EXPECT_EQ(size, text.size());
        } else {
            EXPECT_FALSE(read);
            EXPECT_EQ(why, c.why);
        }
    }
}

bool SampleOk(const std::string& bytes, std::string* why = nullptr) {
    return SampleAcceptable(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), why);
}

TEST(SoundCheck, SamplesAreWeighedByTheLengthTheirHeaderClaims) {
    // Four bytes make one frame of 16-bit stereo, so this is 5,292,000 bytes or 1,323,000 frames.
    // The limit itself is accepted, and one frame more is refused.
    constexpr uint32_t kThirtySeconds = 30 * 44100 * 4;
    // An extensible format chunk naming PCM in its subformat.
    std::string extensible = WavFile(44100, 2, 16, 16, 16, 0xFFFE);
    // The format chunk grows from 16 to 40 bytes, so its size field and the 24 inserted bytes have
    // to agree.
    PutLittleEndian(&extensible, 16, 40, 4);
    extensible.insert(36, std::string(24, '\0'));
    // The chunk now ends at offset 60 and the subformat is its last 16 bytes, so its first two
    // bytes lie at 44. The insertion has to come first, or this would land in the data.
    PutLittleEndian(&extensible, 36 + 24 - 16, 1, 2);
    std::string noData = WavFile(44100, 1, 16, 4, 4);
    // Renaming the data chunk keeps the file well formed but leaves no samples to find.
    noData.replace(36, 4, "LIST");
    // WavFile takes the claimed data length and then the bytes really present. The 30 second limit
    // goes by the claim, so one frame more is refused as too long even with no data behind it. The
    // 2 GiB case claims 1,073,741,816 frames at 1,073,751,074 a second, just under one second, so
    // only the comparison with the file's size stops it.
    const struct {
        const char* name;
        std::string bytes;
        const char* why;  // empty: accepted
    } cases[] = {
        {"30 s at the mixer's own format", WavFile(44100, 2, 16, kThirtySeconds, kThirtySeconds),
         ""},
        {"one frame more", WavFile(44100, 2, 16, kThirtySeconds + 4, 0), "longer than 30 seconds"},
        {"30 s of 8 kHz mono bytes", WavFile(8000, 1, 8, 30 * 8000, 30 * 8000), ""},
        {"100 KB at one hertz", WavFile(1, 1, 8, 100000, 0), "longer than 30 seconds"},
        {"32-bit float", WavFile(48000, 2, 32, 4800 * 8, 4800 * 8, 3), ""},
        // A second's worth at a rate of a billion frames a second: short, but the
        // reader would reserve the 2 GiB claimed before it found the file's end.
        {"2 GiB claimed in a short file", WavFile(0x40002422, 1, 16, 0x7FFFFFF0, 64),
         "data chunk longer than the file"},
        {"the extensible format", extensible, ""},
        {"an encoding the mixer lacks", WavFile(44100, 1, 16, 16, 16, 0x55),
         "sample encoding not supported"},
        {"a width PCM does not have", WavFile(44100, 1, 12, 16, 16),
         "sample encoding not supported"},
        {"no channels", WavFile(44100, 0, 16, 16, 16), "sample format out of range"},
        {"a rate of zero", WavFile(0, 1, 16, 16, 16), "sample format out of range"},
        {"no data chunk", noData, "no data chunk"},
        {"a format chunk cut short", WavFile(44100, 1, 16, 0, 0).substr(0, 30),
         "format chunk cut short"},
        {"a tracker module", std::string(1080, '\0') + "M.K.", "not a RIFF/WAVE file"},
        {"nothing", "", "not a RIFF/WAVE file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_EQ(SampleOk(c.bytes, &why), *c.why == '\0') << why;
        if (*c.why != '\0') {
            EXPECT_EQ(why, c.why);
        }
    }
}

// Only the signature counts, not the rest of the file: a module that ends right after its four
// bytes at offset 1080 passes, and one that ends a byte earlier does not. The WAV case is long
// enough to reach that offset, so it is refused for its content and not its length.
TEST(SoundCheck, SongsMustCarryATrackerSignature) {
    const std::string before1080(1080, '\0');
    std::string screamTracker(48, '\0');
    // The signature fills bytes 44 to 47, the very end of this 48-byte text.
    screamTracker.replace(44, 4, "SCRM");
    const struct {
        const char* name;
        std::string bytes;
        bool accepted;
    } cases[] = {
        {"ProTracker", before1080 + "M.K." + std::string(100, '\0'), true},
        {"a twelve-channel module", before1080 + "12CH", true},
        {"FastTracker 2", "Extended Module: song", true},
        {"Scream Tracker 3", screamTracker, true},
        {"Impulse Tracker", "IMPM and the rest", true},
        {"a module cut before its signature", before1080 + "M.K", false},
        {"no signature where it belongs", before1080 + "WAVE", false},
        {"a sample", WavFile(44100, 1, 16, 2000, 2000), false},
        {"nothing", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        const auto* bytes = reinterpret_cast<const uint8_t*>(c.bytes.data());
        EXPECT_EQ(SongAcceptable(bytes, c.bytes.size(), &why), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(why, "not a tracker module");
        }
    }
}

}  // namespace
