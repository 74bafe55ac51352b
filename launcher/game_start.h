// Finding and starting the game from the launcher and from brumbix-setup; each system's
// own file (game_start_posix.cpp, game_start_windows.cpp) holds the bodies.
#pragma once

#include <string>
#include <vector>

// What came of an attempt to start the game.
struct GameStart {
    bool started = false;
    std::string path;    // the program that was started, when started
    std::string report;  // when not started: the user's message, naming every place tried
};

// The folder holding the running program (the launcher or brumbix-setup): from
// /proc/self/exe, on Windows from the program's module; empty when it cannot be read.
std::string FindLauncherFolder();

// The places to look for the game, in order. POSIX systems: next to the launcher as Game
// (the build folder's name) and brumbix (the installed one), then every absolute folder of
// the search path (colon-separated) for Game, then for brumbix; empty and relative entries
// are left out, so the current folder is never searched. Windows: Game.exe next to the
// program, where the zip and the installer put the three programs; the search path is not
// looked at. searchPath may be null.
std::vector<std::string> ListGamePaths(const std::string& launcherFolder, const char* searchPath);

// Starts the first of paths that can be run, with the level as its one argument, in the
// launcher's current folder. Never through a shell, and never waits for the game.
GameStart StartGame(const std::vector<std::string>& paths, int level);

// The same with any arguments (none, or brumbix-setup's --config FILE).
GameStart StartGame(const std::vector<std::string>& paths,
                    const std::vector<std::string>& arguments);
