// The one game window.
#pragma once

// Opens the borderless full-screen (or --window) game window; false on failure.
bool CreateGameWindow(const char* title);
void ShowGameCursor(bool show);
// Sets the window's icon from a picture of the game ("media/icon.bmp"), its top-left
// colour see-through; called by the start-up once the media folder is chosen. Nothing
// happens without a window, and a picture that does not load leaves the desktop's icon.
void SetGameWindowIcon(const char* fileName);

// True while the game window has the keyboard focus.
bool GameWindowHasFocus();
