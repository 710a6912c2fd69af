#pragma once

#include "platform/stage/Renderer.hpp"

#include <vector>

namespace stage {

/// What the last submitted frame drew, kept so that the director can tell whether the next frame
/// would look the same and need not be drawn. Compares everything the renderer uses: vertices,
/// indices, commands with the version of each command's uniforms, projection, viewport and clear
/// colour. Copies reuse their storage, so steady frames do not allocate.
class ShownFrame {
  public:
    bool isEmpty() const { return empty_; }
    bool looksLike(const RenderFrame& frame) const;
    void remember(const RenderFrame& frame);
    void forget() { empty_ = true; }

  private:
    RenderFrame frame_;
    std::vector<unsigned> uniformVersions_;
    bool empty_ = true;
};

} // namespace stage
