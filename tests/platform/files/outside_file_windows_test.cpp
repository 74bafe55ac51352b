// Outside files on Windows: read in binary (CR LF and Ctrl+Z stay as they are), by
// UTF-8 names that the system keeps in UTF-16, and refused when a folder or a device
// stands at their path. Outputs are written in binary by the same names.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/files/output_stream.h"
#include "platform/files/outside_file.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string kBytes("line\r\nend\n\x1a after\0zero", 24);

std::wstring Wide(const std::string& utf8) {
    std::wstring wide(utf8.size() + 1, L'\0');
    wide.resize(
        MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, &wide[0], static_cast<int>(wide.size())) -
        1);
    return wide;
}

TEST(OutsideFileWindows, ReadsAndWritesBytesUnchangedByUtf8Names) {
    TempFolder folder("outside-windows");
    // "Grüße 一" in UTF-8, a name no ANSI code page holds whole.
    const std::string name = folder.Path() +
                             "\\Gr\xc3\xbc\xc3\x9f"
                             "e \xe4\xb8\x80.txt";
    std::string why;
    FILE* out = OpenOutputStream(name.c_str(), &why);
    ASSERT_NE(out, nullptr) << why;
    EXPECT_EQ(std::fwrite(kBytes.data(), 1, kBytes.size(), out), kBytes.size());
    EXPECT_EQ(std::fclose(out), 0);
    // The system sees the file under its UTF-16 name, with every byte as written.
    const HANDLE file = CreateFileW(Wide(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size{};
    EXPECT_TRUE(GetFileSizeEx(file, &size));
    CloseHandle(file);
    EXPECT_EQ(size.QuadPart, static_cast<LONGLONG>(kBytes.size()));

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadOutsideFile(name.c_str(), 1024, &bytes, &why)) << why;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), kBytes);
    uint64_t checked = 0;
    EXPECT_TRUE(CheckOutsideFile(name.c_str(), 1024, &checked, &why)) << why;
    EXPECT_EQ(checked, kBytes.size());
}

TEST(OutsideFileWindows, OnlyRegularFilesWithinTheLimitAreRead) {
    TempFolder folder("outside-kinds");
    folder.Write("table.txt", kBytes);
    folder.Write("sub/x", "x");
    const struct {
        std::string path;
        uint64_t limit;
        const char* why;  // empty: read
    } cases[] = {
        {folder.Path() + "\\table.txt", 1024, ""},
        {folder.Path() + "\\table.txt", 23, "over 23 bytes"},
        {folder.Path() + "\\sub", 1024, "a directory"},
        {folder.Path() + "\\missing.txt", 1024, "not found"},
        {folder.Path() + "\\none\\missing.txt", 1024, "not found"},
        {"NUL", 1024, "a device"},
        {"\\\\.\\pipe\\brumbix-none", 1024, "a FIFO"},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes;
        std::string why;
        EXPECT_EQ(ReadOutsideFile(c.path.c_str(), c.limit, &bytes, &why), *c.why == '\0') << c.path;
        EXPECT_EQ(why, c.why) << c.path;
    }
}

}  // namespace
