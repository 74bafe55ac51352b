// The headless-run harness: a fresh folder per run, Game started in it with the
// trace option, standard error kept, and the trace read back line by line.
#include "tests/support/game_run.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/read_file.h"

namespace fs = std::filesystem;

namespace {

// The game looks for its media beside its program too (and on Linux in the data
// folders, which the process's start points into the run's folder). Each run starts a
// link (or copy) of the built Game in bin/ of the run's own folder, so only the files
// a test writes are found.
constexpr char kProgramFolder[] = "bin";

// The Windows build ships its fonts in media/fonts (Windows has no fontconfig): they go
// beside the placed Game, as they are beside an unpacked one. A folder there that
// lacks the text tables is never taken for the media folder.
void PlaceShippedFonts(const fs::path& programFolder) {
    const fs::path fonts = fs::path(BRUMBIX_MEDIA_DIR) / "fonts";
    std::error_code error;
    if (!fs::is_directory(fonts, error)) {
        return;
    }
    const fs::path placed = programFolder / "media" / "fonts";
    fs::create_directories(placed, error);
    for (const fs::directory_entry& entry : fs::directory_iterator(fonts, error)) {
        const fs::path to = placed / entry.path().filename();
        fs::create_hard_link(entry.path(), to, error);
        if (error) {
            fs::copy_file(entry.path(), to, fs::copy_options::overwrite_existing, error);
        }
        if (error) {
            ADD_FAILURE() << "cannot place " << to << ": " << error.message();
        }
    }
}

std::string PlaceGame(const GameFolder& folder) {
    const fs::path game =
        fs::path(folder.Path()) / kProgramFolder / fs::path(BRUMBIX_GAME_PATH).filename();
    std::error_code error;
    if (fs::exists(game, error)) {
        return game.string();
    }
    fs::create_directories(game.parent_path(), error);
    fs::create_hard_link(BRUMBIX_GAME_PATH, game, error);
    if (error) {
        fs::copy_file(BRUMBIX_GAME_PATH, game, error);
    }
    if (error) {
        ADD_FAILURE() << "cannot place Game at " << game << ": " << error.message();
        return std::string();
    }
    PlaceShippedFonts(game.parent_path());
    return game.string();
}

}  // namespace

GameFolder::GameFolder() : folder_("brumbix-run") {
    // With an empty path, "media" would be created relative to the test program's current
    // directory.
    if (!Path().empty()) {
        fs::create_directories(fs::path(Path()) / "media");
    }
}

void GameFolder::CopyBuiltMedia() {
    const fs::path built = BRUMBIX_MEDIA_DIR;
    std::error_code error;
    if (!fs::is_directory(built, error)) {
        ADD_FAILURE() << "the build made no media folder at " << built;
        return;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(built)) {
        if (entry.is_regular_file()) {
            // Replaces a file of the same name that a test wrote earlier, so a test's own media
            // must be written after this copy. Subfolders are not copied.
            fs::copy_file(entry.path(), fs::path(Path()) / "media" / entry.path().filename(),
                          fs::copy_options::overwrite_existing, error);
            if (error) {
                ADD_FAILURE() << "cannot copy " << entry.path() << ": " << error.message();
            }
        }
    }
}

void GameFolder::WriteFile(const std::string& relativePath, const std::string& bytes) {
    folder_.Write(relativePath, bytes);
}

void GameFolder::RemoveFile(const std::string& relativePath) {
    std::error_code ignored;
    fs::remove(folder_.File(relativePath), ignored);
}

std::vector<nlohmann::json> GameRun::Lines(const std::string& type) const {
    std::vector<nlohmann::json> lines;
    for (const nlohmann::json& line : trace) {
        // The object check comes first because value() throws on any other kind of JSON.
        if (line.is_object() && line.value("t", std::string()) == type) {
            lines.push_back(line);
        }
    }
    return lines;
}

GameRun RunGame(const GameFolder& folder, const GameLaunch& launch) {
    return GameProcess(folder, launch).Finish();
}

GameProcess::GameProcess(const GameFolder& folder, const GameLaunch& launch)
    : tracePath_(folder.TracePath()), errorPath_(folder.Path() + "/stderr.txt") {
    std::error_code ignored;
    fs::remove(tracePath_, ignored);
    if (!fs::is_regular_file(BRUMBIX_GAME_PATH, ignored)) {
        ADD_FAILURE() << "Game is not built at " << BRUMBIX_GAME_PATH;
        return;
    }
    const std::string game = PlaceGame(folder);
    if (game.empty()) {
        return;
    }
    std::vector<std::string> args = launch.wrapper;
    args.push_back(game);
    if (launch.headless) {
        args.push_back("--headless");
    }
    if (launch.seed.has_value()) {
        args.insert(args.end(), {"--seed", std::to_string(*launch.seed)});
    }
    if (launch.trace) {
        args.insert(args.end(), {"--trace", tracePath_});
    }
    if (!launch.script.empty()) {
        const std::string scriptPath = folder.Path() + "/input.txt";
        std::ofstream(scriptPath, std::ios::binary | std::ios::trunc) << launch.script;
        args.insert(args.end(), {"--input", scriptPath});
    }
    args.insert(args.end(), launch.args.begin(), launch.args.end());
    Start(args, folder.Path(), launch);
    deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(launch.timeLimitSeconds);
}

GameProcess::~GameProcess() {
    if (pid_ > 0) {
        Kill();
    }
}

bool GameProcess::WaitForState(int state) {
    // The closing comma keeps state 1 from matching "to":12. The whole trace is searched, so a
    // state entered earlier counts even if Game has left it since.
    const std::string wanted = "\"to\":" + std::to_string(state) + ",";
    while (Poll()) {
        // State lines are written at once; other lines may still sit in Game's buffer.
        if (ReadFile(tracePath_).find(wanted) != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

GameRun GameProcess::Finish() {
    GameRun run;
    while (Poll()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    run.exitCode = exitCode_;
    run.peakRssKb = peakRssKb_;

    run.errorText = ReadFile(errorPath_);
    std::istringstream traceText(ReadFile(tracePath_));
    std::string line;
    int lineNumber = 0;
    while (std::getline(traceText, line)) {
        ++lineNumber;
        if (line.empty()) {
            continue;
        }
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_discarded()) {
            ADD_FAILURE() << "trace line " << lineNumber << " is not JSON: " << line;
            continue;
        }
        run.trace.push_back(std::move(parsed));
    }
    return run;
}

// Returns what the command printed, without trailing white space, so a window id can go straight
// into the next command. The exit status is dropped; a command that fails silently looks like one
// that printed nothing.
std::string RunShell(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        out += buffer;
    }
    pclose(pipe);
    // isspace is undefined for negative values, which a plain char above 127 can be, hence the
    // cast.
    while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) {
        out.pop_back();
    }
    return out;
}
