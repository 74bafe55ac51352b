// What the platform's own files share with each other and nobody else: the SDL
// window behind the game window and the renderer-reset signal. SDL types are only
// forward-declared here, so this header stays free of SDL like the others.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Window;
struct SDL_RWops;

// The game window, or null (headless runs and before CreateGameWindow).
SDL_Window* GetGameSdlWindow();
// True once after the renderer reported that its device was reset.
bool TakeRendererReset();
void NoteRendererReset();
// Lets every Screen drop its renderer before the window goes away.
void ReleaseScreenPresenters();
// A stream that writes into bytes (growing it; seeks back are allowed), for SDL's
// picture writers. Closing the stream frees it and leaves the bytes.
SDL_RWops* OpenMemoryWriter(std::vector<uint8_t>* bytes);
