// A stream that writes into memory, for SDL's picture writers (Surface::Save). SDL
// types are only forward-declared, so this header stays free of SDL like the others.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_RWops;

// A stream that writes into bytes (growing it; seeks back are allowed). Closing the
// stream frees it and leaves the bytes.
SDL_RWops* OpenMemoryWriter(std::vector<uint8_t>* bytes);
