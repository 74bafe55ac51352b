// The command line through a POSIX shell: the program's name as started (a link), and
// -h, --help and --version with the output redirected to files, no display variable set.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/shell/shell_fixtures.h"

namespace {

// Installed as brumbix, the game calls itself brumbix in its usage and its messages.
TEST(CommandLineRun, TheUsageAndMessagesNameTheProgramAsStarted) {
    GameFolder folder;
    RunShell("ln -s '" + std::string(BRUMBIX_GAME_PATH) + "' '" + folder.Path() + "/brumbix'");
    const std::string run =
        "cd '" + folder.Path() + "' && env -u DISPLAY -u WAYLAND_DISPLAY ./brumbix ";
    EXPECT_EQ(RunShell(run + "--help").substr(0, 33), "usage: brumbix [options] [level]\n");
    const std::string refused = RunShell(run + "-window 2>&1; echo \"exit $?\"");
    EXPECT_EQ(refused.substr(0, 58), "brumbix: unknown option -window (did you mean --window?)\nu");
    EXPECT_NE(refused.find("\nusage: brumbix [options] [level]\n"), std::string::npos) << refused;
    EXPECT_EQ(refused.substr(refused.size() - 6), "exit 2");
}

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
    // The usage names every option, and says what the level argument is.
    const std::string usage = RunShell("'" + std::string(BRUMBIX_GAME_PATH) + "' --help");
    for (const char* option : {"--window", "--fullscreen", "--scale fit|integer|smooth",
                               "--nosound", "--config FILE", "--shot N:FILE", "--version"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    EXPECT_NE(usage.find("\n  level  "), std::string::npos) << usage;
    EXPECT_NE(usage.find("0 to 9"), std::string::npos) << usage;
}

}  // namespace
