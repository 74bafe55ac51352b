// Finding and starting the game from the launcher.
#pragma once

#include <string>
#include <vector>

// File name of the game program the launcher starts.
constexpr const char* kGameName = "Game";

// What came of an attempt to start the game.
struct GameStart {
    bool started = false;
    std::string path;    // the program that was started, when started
    std::string report;  // when not started: the user's message, naming every place tried
};

// The folder holding the launcher's own program, read from /proc/self/exe; empty when it
// cannot be read.
std::string FindLauncherFolder();

// The places to look for the game, in order: next to the launcher, then every folder of the
// search path (colon-separated; an empty entry is the current folder). searchPath may be null.
std::vector<std::string> ListGamePaths(const std::string& launcherFolder, const char* searchPath);

// Starts the first of paths that can be run, with the level as its one argument, in the
// launcher's current folder. Never through a shell, and never waits for the game.
GameStart StartGame(const std::vector<std::string>& paths, int level);
