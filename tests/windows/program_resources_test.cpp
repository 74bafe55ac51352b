// The resources each of the Windows programs carries, read back from its .exe as Windows
// finds them: the game's icon, the manifest that asks for common controls 6 (the dialogs
// look like current Windows ones only with it), and version information naming the
// program and the project's version.
// windows.h first: the headers after it build on its types.
// clang-format off
#include <windows.h>
#include <winver.h>
// clang-format on

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct Program {
    const char* path;
    const char* fileName;
};

// Named by its file in test listings.
void PrintTo(const Program& program, std::ostream* out) {
    *out << program.fileName;
}

const Program kPrograms[] = {
    {GAME_EXE, "Game.exe"},
    {LAUNCHER_EXE, "launcher.exe"},
    {SETUP_EXE, "brumbix-setup.exe"},
};

std::string ResourceText(HMODULE module, LPCSTR type) {
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), type);
    if (found == nullptr) {
        return std::string();
    }
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
    return bytes == nullptr ? std::string() : std::string(bytes, SizeofResource(module, found));
}

std::string VersionValue(const std::vector<char>& info, const char* name) {
    void* value = nullptr;
    UINT length = 0;
    const std::string key = std::string("\\StringFileInfo\\040704B0\\") + name;
    if (!VerQueryValueA(info.data(), key.c_str(), &value, &length) || length == 0) {
        return std::string();
    }
    return static_cast<const char*>(value);
}

class ProgramResources : public ::testing::TestWithParam<Program> {};

TEST_P(ProgramResources, IconManifestAndVersion) {
    const Program& program = GetParam();
    HMODULE module = LoadLibraryExA(program.path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << "cannot open " << program.path;
    EXPECT_NE(FindResourceA(module, MAKEINTRESOURCEA(1), RT_GROUP_ICON), nullptr) << "no icon";
    const std::string manifest = ResourceText(module, RT_MANIFEST);
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\""), std::string::npos)
        << manifest;
    EXPECT_NE(manifest.find("version=\"6.0.0.0\""), std::string::npos) << manifest;
    FreeLibrary(module);

    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(program.path, &handle);
    ASSERT_GT(size, 0u) << "no version information";
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoA(program.path, 0, size, info.data()));
    EXPECT_EQ(VersionValue(info, "ProductVersion"), BRUMBIX_VERSION);
    EXPECT_EQ(VersionValue(info, "OriginalFilename"), program.fileName);
    EXPECT_EQ(VersionValue(info, "ProductName"), "Brumbix");
}

INSTANTIATE_TEST_SUITE_P(EachProgram, ProgramResources, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) {
                             std::string name = info.param.fileName;
                             name.erase(name.rfind('.'));
                             for (char& c : name) {
                                 c = c == '-' ? '_' : c;
                             }
                             return name;
                         });

}  // namespace
