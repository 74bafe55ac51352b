// The user's mapping file in the XDG config folder, as SDL sees it after the platform
// started.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"
#include "platform/system/clock.h"
#include "tests/support/temp_folder.h"

namespace {

// The mappings SDL knows after the platform started with this environment.
class UserMappingFile : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = ScratchFile(std::string("pad-mappings-") +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(root_);
    }

    // Writes brumbix/gamecontrollerdb.txt below folder with a mapping for guid.
    void WriteMapping(const std::string& folder, const char* guid) {
        std::filesystem::create_directories(folder + "/brumbix");
        std::ofstream(folder + "/brumbix/gamecontrollerdb.txt")
            << "# a user's mappings, as in the community database (the comma ends the line)\n"
            << guid << ",Brumbix Mapping Test,a:b2,start:b7,platform:Linux,\n";
    }

    // True when SDL has a mapping for guid once the platform has started.
    static bool Known(const char* guid) {
        PlatformOptions options;
        options.headless = true;
        EXPECT_TRUE(StartPlatform(options));
        char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
        const bool known = mapping != nullptr;
        SDL_free(mapping);
        StopPlatform();
        UseSystemClock();
        return known;
    }

    std::string root_;
};

TEST_F(UserMappingFile, IsReadFromTheConfigFolder) {
    const char* guid = "03000000b0b0000001a1000001000000";
    EXPECT_FALSE(Known(guid));
    WriteMapping(root_ + "/config", guid);
    setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    EXPECT_TRUE(Known(guid));
}

TEST_F(UserMappingFile, FallsBackToDotConfigInHome) {
    const char* guid = "03000000b0b0000002a2000001000000";
    const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    WriteMapping(root_ + "/home/.config", guid);
    setenv("HOME", (root_ + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    EXPECT_TRUE(Known(guid));
    setenv("HOME", home.c_str(), 1);
}

// A folder or FIFO in place of the file is no file: nothing is read, nothing blocks.
TEST_F(UserMappingFile, OnlyARegularFileIsRead) {
    std::filesystem::create_directories(root_ + "/config/brumbix/gamecontrollerdb.txt");
    setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    EXPECT_FALSE(Known("03000000b0b0000003a3000001000000"));
    std::filesystem::remove_all(root_ + "/config/brumbix");
    std::filesystem::create_directories(root_ + "/config/brumbix");
    ASSERT_EQ(mkfifo((root_ + "/config/brumbix/gamecontrollerdb.txt").c_str(), 0600), 0);
    EXPECT_FALSE(Known("03000000b0b0000003a3000001000000"));
}

}  // namespace
