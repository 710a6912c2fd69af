/*
 * Satisfies the renderer interface with a running handle number and a few counters, touching no
 * graphics device.
 */
#include "platform/stage/NullRenderer.hpp"

namespace stage {

TextureHandle NullRenderer::createTexture(int, int, const std::uint8_t*) {
    ++liveTextures_;
    return nextTexture_++;
}

void NullRenderer::deleteTexture(TextureHandle texture) {
    // Handle 0 counts as no texture, and the unsigned count must not wrap below zero.
    if (texture != 0 && liveTextures_ > 0)
        --liveTextures_;
}

void NullRenderer::submit(const RenderFrame& frame) {
    ++submittedFrames_;
    lastCommandCount_ = frame.commands.size();
    lastVertexCount_ = frame.vertices.size();
    if (keepLastFrame_)
        lastFrame_ = frame;
}

bool NullRenderer::readPixels(std::vector<std::uint8_t>&, int&, int&) {
    return false;
}

} // namespace stage
