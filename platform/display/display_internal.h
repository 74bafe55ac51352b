// What the display folder shares with the rest of the platform and nobody else: the
// SDL window behind the game window, the switch to and from full screen, the
// renderer-reset signal and the end of the window. SDL types are only
// forward-declared here, so this header stays free of SDL like the others.
#pragma once

struct SDL_Window;

// The game window, or null (headless runs and before CreateGameWindow).
SDL_Window* GetGameSdlWindow();
// Gives the window its smallest size and puts a --window window in its place, its
// frame on the usable area (the frame is known once the window is shown); called by
// CreateGameWindow and again after a renderer is made, since SDL may make the window
// anew for it, without the limit and placed as if it had no frame.
void SettleGameWindow();
// Alt+Enter: full screen to the --window geometry and back; nothing without a window.
void ToggleFullScreen();
// True once after the renderer reported that its device was reset.
bool TakeRendererReset();
// True while a reset is reported and not yet taken.
bool RendererResetPending();
void NoteRendererReset();
// Shows every Screen's last picture again: after the window's size changed, or it was
// uncovered, during a screen that waits without flipping (the title).
void PresentScreensAgain();
// Lets every Screen drop its renderer before the window goes away.
void ReleaseScreenPresenters();
// Closes the game window, if one is open; called by StopPlatform.
void DestroyGameWindow();
