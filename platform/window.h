// The platform's start and end, the one game window and its message queue.
#pragma once

struct PlatformOptions {
    bool headless = false;  // dummy video and audio drivers, virtual clock, flips do not wait
    bool windowed = false;  // a window (the largest 640 x 480 multiple that fits) instead of full-screen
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

enum class Message { None, Quit, Other };

// Takes at most one message from the queue, without waiting. Quit is returned for a
// posted quit request and for the window being closed from outside. Focus changes
// and Alt+Enter are handled here and reported as Other.
Message PeekGameMessage();
// Queues a quit request; PeekGameMessage returns Quit when it reaches it.
void PostQuitMessage(int exitCode);
int GetQuitCode();

// True while the game window has the keyboard focus.
bool GameWindowHasFocus();
