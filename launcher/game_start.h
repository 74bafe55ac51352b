// Finding and starting the game from the launcher.
#pragma once

#include <string>
#include <vector>

// The names the game program goes by: Game in the build folder, brumbix when installed.
constexpr const char* kGameNames[] = {"Game", "brumbix"};

// What came of an attempt to start the game.
struct GameStart {
    bool started = false;
    std::string path;    // the program that was started, when started
    std::string report;  // when not started: the user's message, naming every place tried
};

// The folder holding the running program (the launcher or brumbix-setup), read from /proc/self/exe;
// empty when it cannot be read.
std::string FindLauncherFolder();

// The places to look for the game, in order: next to the launcher under each of its names,
// then every absolute folder of the search path (colon-separated) for Game, then for brumbix.
// Empty and relative entries are left out, so the current folder is never searched.
// searchPath may be null.
std::vector<std::string> ListGamePaths(const std::string& launcherFolder, const char* searchPath);

// Starts the first of paths that can be run, with the level as its one argument, in the
// launcher's current folder. Never through a shell, and never waits for the game.
GameStart StartGame(const std::vector<std::string>& paths, int level);

// The same with any arguments (none, or brumbix-setup's --config FILE).
GameStart StartGame(const std::vector<std::string>& paths,
                    const std::vector<std::string>& arguments);
