// The OpenGL renderer's texture, on a hidden window, for the upload figures.
#include "bench/frame_uploads.h"

#include <SDL.h>

#include <cstring>

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

}  // namespace

bool OpenGlUpload::Open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why_ = std::string("no display: ") + SDL_GetError();
        return false;
    }
    // The hint has to be in place before SDL_CreateRenderer, which reads it when it picks a
    // driver. It is only a preference, so the name of the renderer that came back is checked
    // below.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    window_ = SDL_CreateWindow("frame bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               kScreenWidth, kScreenHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    renderer_ =
        window_ != nullptr ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info;
    if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0 ||
        std::strcmp(info.name, "opengl") != 0) {
        why_ = std::string("no OpenGL renderer: ") + SDL_GetError();
        return false;
    }
    upload_.Choose(info.texture_formats, static_cast<int>(info.num_texture_formats));
    // Copied after Choose, so that both uploads write the same texture format and differ only in
    // how they convert.
    tableUpload_ = upload_;
    tableUpload_.UseTableOnly();
    if (!upload_.WidensByRule()) {
        why_ = "the renderer's 32-bit format has no widening rule";
        return false;
    }
    texture_ = SDL_CreateTexture(renderer_, upload_.Format(), SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
    if (texture_ == nullptr) {
        why_ = std::string("no streaming texture: ") + SDL_GetError();
        return false;
    }
    name_ = std::string(info.name) + ", " + SDL_GetPixelFormatName(upload_.Format());
    return true;
}

OpenGlUpload::~OpenGlUpload() {
    // The texture goes before its renderer and the renderer before its window; the null checks
    // cover an Open that stopped partway.
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
}

std::string OpenGlUpload::Describe() const {
    return name_;
}

size_t OpenGlUpload::TextureBytes() const {
    // Four bytes per texel: 640 x 480 x 4 = 1 228 800 bytes.
    return static_cast<size_t>(kScreenWidth) * kScreenHeight * sizeof(uint32_t);
}

bool OpenGlUpload::Lock() {
    // A successful lock stays open after the upload returns, until HandOver ends it, so the two
    // can be timed apart. A failed one leaves locked_ false, and both the upload and HandOver then
    // do nothing.
    locked_ = SDL_LockTexture(texture_, nullptr, &texels_, &pitch_) == 0;
    return locked_;
}

void OpenGlUpload::UploadWidened(const Surface& back) {
    if (Lock()) {
        upload_.Upload(back, texels_, pitch_);
    }
}

void OpenGlUpload::UploadThroughTable(const Surface& back) {
    if (Lock()) {
        tableUpload_.Upload(back, texels_, pitch_);
    }
}

void OpenGlUpload::CopyOutputBytes(const Surface& back) {
    if (!Lock()) {
        return;
    }
    // 614 400 bytes, one 640 x 480 picture at two bytes per pixel.
    const size_t half = TextureBytes() / 2;
    std::memcpy(texels_, back.GetPixels(), half);
    std::memcpy(static_cast<uint8_t*>(texels_) + half, back.GetPixels(), half);
}

void OpenGlUpload::HandOver() {
    if (locked_) {
        SDL_UnlockTexture(texture_);
        // Cleared so that a second call without a new lock does not unlock again.
        locked_ = false;
    }
}
