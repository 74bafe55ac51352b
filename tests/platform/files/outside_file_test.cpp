// The checks outside files pass before they are read: what stands at the path and how
// large it is.
#include "platform/files/outside_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Sets up one path of each kind, from regular file and link to folder, FIFO and device, and puts
// each through both the reading call and the checking call, which must agree. This helper hands
// out a scratch path with nothing at it, because creating a link or FIFO fails where something
// already stands. Removal takes a leftover link itself and not its target.
std::string TestPath(const std::string& name) {
    const std::string path = ScratchFile("outside-" + name);
    std::error_code ignored;
    fs::remove_all(path, ignored);
    return path;
}

TEST(OutsideFile, OnlyRegularFilesWithinTheLimitAreRead) {
    // Exactly ten bytes, so a limit of 10 is just met and a limit of 9 is exceeded by one.
    const std::string text = "ten bytes!";
    const std::string regular = WriteScratchFile("outside-regular", text);
    const std::string link = TestPath("link");
    fs::create_symlink(regular, link);
    const std::string folder = TestPath("folder");
    fs::create_directory(folder);
    // An ordinary open for reading would block here until a writer came, hanging the test instead
    // of failing it.
    const std::string fifo = TestPath("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // The device never reaches an end, so a reader that followed the link without checking the
    // target's type would get bytes up to any limit.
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
        // The check alone must give the same verdict as the read, here without asking for a
        // reason.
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

}  // namespace
