// The run's outputs (--trace, --record, --shot) in headless runs of the real game:
// one that cannot be written ends the run with a message naming it, one refused
// before the start is a bad option, and the input script is never overwritten.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/outside_fixtures.h"
#include "tests/shell/shell_fixtures.h"
#include "tests/support/read_file.h"

namespace {

// Each test builds a fresh GameFolder, puts files or links in the way of the outputs, starts the
// game once per case through RunGame and judges it by its exit code, its error text and the files
// left behind. A run that reaches its update limit ends with 3, an output that fails while the
// game runs gives 1, and an output refused before the start gives 2. RunWith is the shared path
// with a fixed script name; the test about overwriting the script builds its own launch because
// the script's name changes there.
constexpr int kRunSeconds = 60;
// Title, then the attract screen: key changes early, so a record writes at once.
const char kScript[] = "10 enter down\n12 enter up\n";

// The outputs are the test's own: the harness adds no trace. The script is named as
// the folder's script.input.
GameRun RunWith(GameFolder& folder, const std::vector<std::string>& outputs) {
    // The script goes in before the launch, and the relative names in the options are resolved in
    // the run's folder, so tests look for the outputs below folder.Path().
    folder.WriteFile("script.input", kScript);
    GameLaunch launch;
    launch.args = {"--input", "script.input", "--max-updates", "100"};
    // The outputs come on top of a limit of 100 updates, so a run that nothing stops ends with
    // exit code 3, and a shot at update 5 is reached while one at 999999 is not.
    launch.args.insert(launch.args.end(), outputs.begin(), outputs.end());
    launch.trace = false;
    launch.timeLimitSeconds = kRunSeconds;
    return RunGame(folder, launch);
}

TEST(OutputRun, OutputsThatCannotBeWrittenEndTheRunWithAMessage) {
    const struct {
        const char* name;
        std::vector<std::string> outputs;
        // /dev/full opens normally and fails only when bytes are written, so those cases end a
        // running game with 1. A folder, a missing path or a wrong ending is found before the
        // start and gives 2.
        int exitCode;
        const char* message;
    } cases[] = {
        {"a trace to a full disk",
         {"--trace", "/dev/full"},
         1,
         "cannot write the trace file /dev/full: No space left on device"},
        {"a record to a full disk",
         {"--record", "/dev/full"},
         1,
         "cannot write the input record /dev/full: No space left on device"},
        {"a shot to a full disk",
         {"--shot", "5:full.png"},
         1,
         "cannot write the shot full.png: No space left on device"},
        {"a trace in place of a folder",
         {"--trace", "media"},
         2,
         "cannot write the trace file media: Is a directory"},
        {"a trace into a folder that does not exist",
         {"--trace", "/nonexistent/trace.jsonl"},
         2,
         "cannot write the trace file /nonexistent/trace.jsonl: No such file or directory"},
        {"a record in place of a folder",
         {"--record", "media"},
         2,
         "cannot write the input record media: Is a directory"},
        {"a shot into a folder that does not exist",
         {"--shot", "5:/nonexistent/x.png"},
         2,
         "--shot 5:/nonexistent/x.png: the folder for it does not exist"},
        {"a shot in a format not written",
         {"--shot", "5:x.jpg"},
         2,
         "--shot 5:x.jpg: only .bmp and .png pictures are written"},
        {"a shot without an ending",
         {"--shot", "5:/dev/full"},
         2,
         "only .bmp and .png pictures are written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        WriteGermanTextTables(folder);
        // A shot needs a .png or .bmp ending, so /dev/full itself is refused with 2. This link
        // gives the device an accepted name, and the failure comes at the write instead.
        LinkTo("/dev/full")(folder, "full.png");
        const GameRun run = RunWith(folder, c.outputs);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errorText;
        EXPECT_NE(run.errorText.find(c.message), std::string::npos) << run.errorText;
    }
}

// A shot whose write fails part way (a file size limit, as a full disk) is no picture: the
// piece written is removed.
TEST(OutputRun, AShotCutShortIsRemoved) {
    GameFolder folder;
    folder.CopyBuiltMedia();  // the title makes a PNG of about 30 KB
    GameLaunch launch("", {"--max-updates", "5", "--shot", "0:cut.png"});
    launch.trace = false;
    launch.fileSizeLimit = 16384;
    const GameRun run = RunGame(folder, launch);
    EXPECT_EQ(run.exitCode, 1) << run.errorText;
    EXPECT_NE(
        run.errorText.find("cannot write the shot cut.png: " + std::string(std::strerror(EFBIG))),
        std::string::npos)
        << run.errorText;
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/cut.png"));
}

TEST(OutputRun, AFailedRecordEndsTheTraceWithExitOne) {
    GameFolder folder;
    WriteGermanTextTables(folder);
    // RunWith switches the harness's own trace off, so the test names the trace itself, at the
    // path from which run.trace is filled.
    const GameRun run = RunWith(folder, {"--trace", folder.TracePath(), "--record", "/dev/full"});
    EXPECT_EQ(run.exitCode, 1) << run.errorText;
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace.back().value("t", ""), "exit");
    // The default of -1 makes an exit line without a code fail here.
    EXPECT_EQ(run.trace.back().value("code", -1), 1);
    // The record's first write is flushed at the first key change.
    EXPECT_LE(run.trace.back().value("update", 0), 12);
}

TEST(OutputRun, AShotWhoseFlipNeverComesIsNamedAtTheEnd) {
    GameFolder folder;
    WriteGermanTextTables(folder);
    // One shot within the limit and one beyond it, to show that the closing message names the
    // missed one and leaves out the one taken.
    const GameRun run = RunWith(folder, {"--shot", "5:early.png", "--shot", "999999:late.png"});
    EXPECT_EQ(run.exitCode, 3) << run.errorText;
    EXPECT_NE(run.errorText.find("--shot 999999:late.png was not taken"), std::string::npos)
        << run.errorText;
    EXPECT_EQ(run.errorText.find("early.png"), std::string::npos) << run.errorText;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/early.png"));
}

TEST(OutputRun, AnOutputThatIsTheInputScriptIsRefusedBeforeItIsOpened) {
    const struct {
        const char* name;
        // The shot case calls its script script.png, since a shot to script.input would already be
        // refused for its ending.
        const char* inputName;  // the script, by this name
        std::vector<std::string> outputs;
    } cases[] = {
        {"trace", "script.input", {"--trace", "script.input"}},
        {"record through another spelling", "script.input", {"--record", "./script.input"}},
        {"record through a link", "script.input", {"--record", "link.input"}},
        {"shot", "script.png", {"--shot", "3:script.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        WriteGermanTextTables(folder);
        folder.WriteFile(c.inputName, kScript);
        // In the shot case script.input does not exist, so this link dangles there; that case does
        // not use it.
        LinkTo("script.input")(folder, "link.input");
        GameLaunch launch;
        launch.args = {"--input", c.inputName};
        launch.args.insert(launch.args.end(), c.outputs.begin(), c.outputs.end());
        launch.seed = std::nullopt;
        launch.trace = false;
        launch.timeLimitSeconds = kRunSeconds;
        const GameRun run = RunGame(folder, launch);
        EXPECT_EQ(run.exitCode, 2) << run.errorText;
        EXPECT_NE(run.errorText.find("is the --input file"), std::string::npos) << run.errorText;
        // Opening an output for writing would normally empty the file, so unchanged bytes show
        // that the refusal came first.
        EXPECT_EQ(ReadFile(folder.Path() + "/" + c.inputName), kScript);
    }
}

// An output in the place of the settings file would replace the player's settings with a
// trace: the file read (--config) and the default one are refused as the input script is,
// before anything is written, the default one also before it exists.
TEST(OutputRun, AnOutputThatIsASettingsFileIsRefusedBeforeItIsOpened) {
    const std::string kSettings = "sound = off\n";
    const char kDefault[] = "config/brumbix/brumbix.cfg";  // the harness's XDG_CONFIG_HOME
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* message;
        const char* kept;  // the settings file that must stay as it was; null: never made
    } cases[] = {
        {"trace over --config",
         {"--config", "my.cfg", "--trace", "my.cfg"},
         "--trace my.cfg is the settings file my.cfg",
         "my.cfg"},
        {"shot over --config",
         {"--config", "my.bmp", "--shot", "3:./my.bmp"},
         "--shot 3:./my.bmp is the settings file my.bmp",
         "my.bmp"},
        {"record over the default file", {"--record", kDefault}, "is the settings file", kDefault},
        {"trace over the default file through a link",
         {"--trace", "link.cfg"},
         "--trace link.cfg is the settings file",
         kDefault},
        {"record over the default file beside --config",
         {"--config", "my.cfg", "--record", kDefault},
         "is the settings file",
         kDefault},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        WriteGermanTextTables(folder);
        folder.WriteFile("my.cfg", kSettings);
        folder.WriteFile("my.bmp", kSettings);
        folder.WriteFile(kDefault, kSettings);
        LinkTo(kDefault)(folder, "link.cfg");
        const GameRun run = RunWith(folder, c.args);
        EXPECT_EQ(run.exitCode, 2) << run.errorText;
        EXPECT_NE(run.errorText.find(c.message), std::string::npos) << run.errorText;
        EXPECT_EQ(ReadFile(folder.Path() + "/" + c.kept), kSettings);
    }
    // A default file not made yet is still the player's settings file.
    GameFolder folder;
    WriteGermanTextTables(folder);
    const GameRun run = RunWith(folder, {"--trace", kDefault});
    EXPECT_EQ(run.exitCode, 2) << run.errorText;
    EXPECT_NE(run.errorText.find("is the settings file"), std::string::npos) << run.errorText;
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/" + kDefault));
}

// Any two outputs naming one file are a bad option, found before anything is
// written: the existing file keeps its bytes, a new one is not made.
TEST(OutputRun, TwoOutputsNamingOneFileAreRefusedBeforeEitherIsOpened) {
    const char kKept[] = "kept\n";
    const struct {
        const char* name;
        std::vector<std::string> outputs;
        // Only a part of the message: some cases give both options in order, others just the one
        // whose spelling matters.
        const char* message;
        const char* untouched;  // the file that must stay as it was
    } cases[] = {
        {"trace and record", {"--trace", "x", "--record", "x"}, "--trace x and --record x", "x"},
        {"trace and record through ./", {"--trace", "x", "--record", "./x"}, "--record ./x", "x"},
        {"record and trace through a link", {"--record", "link", "--trace", "x"}, "--trace x", "x"},
        {"trace and record through a hard link",
         {"--trace", "hard", "--record", "x"},
         "--record x",
         "x"},
        {"two shots",
         {"--shot", "3:x.bmp", "--shot", "900:x.bmp"},
         "--shot 3:x.bmp and --shot 900:x.bmp",
         "x.bmp"},
        {"trace and shot",
         {"--trace", "x.bmp", "--shot", "3:x.bmp"},
         "--trace x.bmp and --shot 3:x.bmp",
         "x.bmp"},
        {"record and shot",
         {"--record", "x.bmp", "--shot", "3:sub/../x.bmp"},
         "--shot 3:sub/../x.bmp",
         "x.bmp"},
        {"two new files, spelt apart",
         {"--trace", "new", "--record", "sub/../new"},
         "--trace new and --record sub/../new",
         "new"},
        {"a new file and a dangling link to it",
         {"--trace", "dangling", "--shot", "3:new.bmp"},
         "--trace dangling and --shot 3:new.bmp",
         "new.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        WriteGermanTextTables(folder);
        folder.WriteFile("x", kKept);
        folder.WriteFile("x.bmp", kKept);
        // Creates the folder sub, without which sub/../x.bmp would not resolve to x.bmp.
        folder.WriteFile("sub/keep", "");
        LinkTo("x")(folder, "link");
        // new.bmp is never created, so writing through dangling would make it: the two names meet
        // in a file that does not exist yet.
        LinkTo("new.bmp")(folder, "dangling");
        // A hard link has a path of its own with nothing to resolve, so only the identity of the
        // file, not its name, shows that hard and x are one.
        ASSERT_EQ(link((folder.Path() + "/x").c_str(), (folder.Path() + "/hard").c_str()), 0);
        const GameRun run = RunWith(folder, c.outputs);
        EXPECT_EQ(run.exitCode, 2) << run.errorText;
        EXPECT_NE(run.errorText.find(c.message), std::string::npos) << run.errorText;
        EXPECT_NE(run.errorText.find("name one file"), std::string::npos) << run.errorText;
        const std::string untouched = folder.Path() + "/" + c.untouched;
        // Names starting with new belong to files absent before the run, which must still be
        // absent; x and x.bmp were written above and must keep their text.
        if (std::string(c.untouched).find("new") == 0) {
            EXPECT_FALSE(std::filesystem::exists(untouched));
        } else {
            EXPECT_EQ(ReadFile(untouched), kKept);
        }
    }
}

// Devices are not files that outputs could spoil for each other.
TEST(OutputRun, OutputsMayShareADevice) {
    GameFolder folder;
    WriteGermanTextTables(folder);
    const GameRun run = RunWith(folder, {"--trace", "/dev/null", "--record", "/dev/null"});
    // The same pair of options on one regular file would end with 2; here the run goes on to its
    // update limit.
    EXPECT_EQ(run.exitCode, 3) << run.errorText;
}

}  // namespace
