// The one game window.
#pragma once

// Opens the borderless full-screen (or --window) game window; false on failure.
bool CreateGameWindow(const char* title);
void ShowGameCursor(bool show);

// True while the game window has the keyboard focus.
bool GameWindowHasFocus();
