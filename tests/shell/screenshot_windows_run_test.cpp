// The screenshot key on Windows: brumbix-0001.png in the Pictures known folder's
// Brumbix, made when missing, and named on standard error and in the trace.
#include <gtest/gtest.h>
// windows.h first: the headers after it build on its types.
// clang-format off
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
// clang-format on

#include <filesystem>
#include <string>

#include "tests/shell/shell_fixtures.h"

namespace {

namespace fs = std::filesystem;

fs::path PicturesFolder() {
    PWSTR path = nullptr;
    fs::path folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_CREATE, nullptr, &path))) {
        folder = path;
    }
    CoTaskMemFree(path);
    return folder;
}

// Keeps a Brumbix folder that is there already (a player's own screenshots) aside while
// the test runs, and puts it back after.
class PicturesBrumbix {
  public:
    PicturesBrumbix() : folder_(PicturesFolder() / "Brumbix"), aside_(folder_) {
        aside_ += ".before-test";
        std::error_code error;
        had_ = fs::exists(folder_, error);
        if (had_) {
            fs::rename(folder_, aside_, error);
        }
    }
    ~PicturesBrumbix() {
        std::error_code error;
        fs::remove_all(folder_, error);
        if (had_) {
            fs::rename(aside_, folder_, error);
        }
    }
    const fs::path& Folder() const { return folder_; }

  private:
    fs::path folder_;
    fs::path aside_;
    bool had_ = false;
};

TEST(ScreenshotWindowsRun, TheKeySavesIntoThePicturesFoldersBrumbix) {
    const PicturesBrumbix pictures;
    ASSERT_FALSE(PicturesFolder().empty());
    ASSERT_FALSE(fs::exists(pictures.Folder()));
    GameFolder folder;
    folder.CopyBuiltMedia();
    const GameRun run =
        RunGame(folder, {"2 screenshot down\n3 screenshot up\n", {"--max-updates", "6"}});
    EXPECT_EQ(run.exitCode, 3) << run.errorText;
    const fs::path shot = pictures.Folder() / "brumbix-0001.png";
    const std::string named = shot.u8string();
    const std::vector<nlohmann::json> lines = run.Lines("screenshot");
    ASSERT_EQ(lines.size(), 1u) << run.errorText;
    EXPECT_EQ(lines[0].at("file"), named);
    EXPECT_NE(run.errorText.find("Game: screenshot saved as " + named + "\n"), std::string::npos)
        << run.errorText;
    // A whole 640 x 480 PNG: the signature and the sizes of its header.
    const std::string png = ReadFile(shot.u8string());
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\xe0", 8));
}

}  // namespace
