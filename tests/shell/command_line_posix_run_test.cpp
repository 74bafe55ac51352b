// -h, --help and --version through a POSIX shell: the output redirected to files, no
// display variable set.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/shell/shell_fixtures.h"

namespace {

// -h, --help and --version print on standard output and end at once with 0: no
// display is needed, no trace is begun and nothing goes to standard error.
TEST(CommandLineRun, HelpAndVersionPrintAndEndWithZero) {
    const struct {
        std::string args;
        std::string output;  // how standard output begins
    } cases[] = {
        {"--help", "usage: Game [options] [level]\n"},
        {"-h", "usage: Game [options] [level]\n"},
        {"3 --help --window", "usage: Game [options] [level]\n"},
        {"--version", "brumbix " BRUMBIX_VERSION "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        GameFolder folder;
        const std::string out = folder.Path() + "/out.txt";
        const std::string err = folder.Path() + "/err.txt";
        const std::string code =
            RunShell("cd '" + folder.Path() + "' && env -u DISPLAY -u WAYLAND_DISPLAY '" +
                     BRUMBIX_GAME_PATH + "' " + c.args + " --trace trace.jsonl >'" + out + "' 2>'" +
                     err + "'; echo $?");
        EXPECT_EQ(code, "0");
        const std::string printed = ReadFile(out);
        EXPECT_EQ(printed.substr(0, c.output.size()), c.output) << printed;
        EXPECT_EQ(ReadFile(err), "");
        EXPECT_FALSE(std::filesystem::exists(folder.TracePath()));
    }
    // The usage names every option.
    const std::string usage = RunShell("'" + std::string(BRUMBIX_GAME_PATH) + "' --help");
    for (const char* option : {"--window", "--fullscreen", "--scale fit|integer|smooth",
                               "--nosound", "--config FILE", "--shot N:FILE", "--version"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
