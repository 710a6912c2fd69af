#pragma once

#include "platform/stage/Ref.hpp"
#include "platform/stage/Renderer.hpp"
#include "platform/stage/Size.hpp"

#include <cstdint>
#include <string>

namespace stage {

// A texture owned by the renderer. Headless textures have a size and a handle but no pixels.
class Texture2D : public Ref {
  public:
    // Uploads `width` x `height` RGBA pixels (straight alpha, first row on top; may be null)
    // through the director's renderer.
    static Texture2D* createWithPixels(const std::uint8_t* rgba, int width, int height);
    // A texture with a size and no pixels.
    static Texture2D* createWithSize(int width, int height) {
        return createWithPixels(nullptr, width, height);
    }
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSizeInPixels() const { return {float(width_), float(height_)}; }
    // Size in design units (pixels divided by the content scale factor).
    Size getContentSize() const;
    TextureHandle getHandle() const { return handle_; }
    bool hasPremultipliedAlpha() const { return false; }
    // Informational: the path the texture was loaded from.
    void setPath(std::string path) { path_ = std::move(path); }
    const std::string& getPath() const { return path_; }

  private:
    Texture2D(int width, int height, TextureHandle handle, unsigned generation)
        : width_(width), height_(height), handle_(handle), rendererGeneration_(generation) {}

    int width_;
    int height_;
    TextureHandle handle_;
    unsigned rendererGeneration_;
    std::string path_;
};

} // namespace stage
