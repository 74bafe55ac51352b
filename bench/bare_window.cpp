// The least a program on SDL does to show its first 640 x 480 RGB565 picture: a
// window, a renderer asked for as the game asks, one streaming texture, one upload
// and one present. brumbix_start_bench times its start beside the game's.
#include <SDL.h>

#include <cstring>
#include <vector>

int main(int, char**) {
    constexpr int kWidth = 640;
    constexpr int kHeight = 480;
    SDL_SetMainReady();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                         kHeight, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer =
        window == nullptr
            ? nullptr
            : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_Texture* texture = renderer == nullptr
                               ? nullptr
                               : SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565,
                                                   SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    if (texture == nullptr) {
        SDL_Quit();
        return 1;
    }
    const std::vector<uint16_t> picture(static_cast<size_t>(kWidth) * kHeight, 0x1234);
    SDL_UpdateTexture(texture, nullptr, picture.data(), kWidth * 2);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
