#pragma once

#include "platform/stage/Renderer.hpp"

#include <cstddef>

namespace stage {

/// Headless renderer: textures get handles and nothing is drawn. It counts what it is given so
/// tests can check what a frame would draw.
class NullRenderer : public Renderer {
  public:
    TextureHandle createTexture(int width, int height, const std::uint8_t* pixels) override;
    void deleteTexture(TextureHandle texture) override;
    void submit(const RenderFrame& frame) override;
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

    std::size_t getSubmittedFrames() const { return submittedFrames_; }
    std::size_t getLastCommandCount() const { return lastCommandCount_; }
    std::size_t getLastVertexCount() const { return lastVertexCount_; }
    std::size_t getLiveTextures() const { return liveTextures_; }
    /// A copy of the last frame's commands and vertices (kept only when asked for).
    void setKeepLastFrame(bool keep) { keepLastFrame_ = keep; }
    const RenderFrame& getLastFrame() const { return lastFrame_; }

  private:
    TextureHandle nextTexture_ = 1;
    std::size_t liveTextures_ = 0;
    std::size_t submittedFrames_ = 0;
    std::size_t lastCommandCount_ = 0;
    std::size_t lastVertexCount_ = 0;
    bool keepLastFrame_ = false;
    RenderFrame lastFrame_;
};

} // namespace stage
