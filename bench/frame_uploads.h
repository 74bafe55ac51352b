// The upload a window really does, into a renderer that has no 5-6-5 textures
// (OpenGL): the back buffer widened into the renderer's 32-bit streaming texture as
// Flip does it, the same through SDL's conversion table (as Flip did before), and,
// as its floor, a memcpy of the same output bytes into the same locked texture.
// Needs a display; without one the OpenGL figures are left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/display/texture_upload.h"
#include "platform/graphics/surface.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

class OpenGlUpload {
  public:
    // False (and Why() says why) when no OpenGL renderer could be had.
    bool Open();
    ~OpenGlUpload();
    const std::string& Why() const { return why_; }
    std::string Describe() const;  // the renderer and the texture's format
    size_t TextureBytes() const;

    // Lock, then the one pass into the texture: widened by the rule, through the
    // table, or a memcpy of the output bytes (the back buffer twice over, so that
    // its source is as warm as the widening's).
    void UploadWidened(const Surface& back);
    void UploadThroughTable(const Surface& back);
    void CopyOutputBytes(const Surface& back);
    // The renderer's own part: the unlock that hands the texture to OpenGL.
    void HandOver();

  private:
    bool Lock();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    TextureUpload upload_;
    TextureUpload tableUpload_;
    void* texels_ = nullptr;
    int pitch_ = 0;
    bool locked_ = false;
    std::string why_;
    std::string name_;
};
