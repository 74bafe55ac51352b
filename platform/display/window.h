// The platform's start and end, the one game window and its message queue.
#pragma once

struct PlatformOptions {
    bool headless = false;  // dummy video and audio drivers, virtual clock, flips do not wait
    bool windowed =
        false;  // a window (the largest 640 x 480 multiple that fits) instead of full-screen
};

// Starts video and events; false when no display could be opened. Without headless
// only a real display will do: SDL's offscreen and dummy drivers are refused.
bool StartPlatform(const PlatformOptions& options);
// Why the last StartPlatform failed, as one line for standard error.
const char* GetPlatformStartError();
void StopPlatform();
const PlatformOptions& GetPlatformOptions();

// Opens the borderless full-screen (or --window) game window; false on failure.
bool CreateGameWindow(const char* title);
void ShowGameCursor(bool show);

enum class Message { None, Quit };

// Takes the game's own message, a posted quit, without waiting.
Message PeekGameMessage();
// Takes every pending window and device event, without waiting: the close box
// becomes a quit request (quit_request.h), Alt+Enter switches full screen, a renderer
// reset is noted, game controllers come and go. Called by every input update.
void PumpGameEvents();
// Queues a quit request; PeekGameMessage returns Quit when it reaches it.
void PostQuitMessage(int exitCode);
int GetQuitCode();

// True while the game window has the keyboard focus.
bool GameWindowHasFocus();
