#pragma once

#include "platform/stage/BlendFunc.hpp"
#include "platform/stage/Color.hpp"
#include "platform/stage/Mat4.hpp"

#include <cstdint>
#include <vector>

namespace stage {

class GLProgramState;

using TextureHandle = std::uint32_t; // 0 means "no texture"

/// One vertex in world (design) units; texture coordinates have v = 0 on the first pixel row.
struct RenderVertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

enum class RenderCommandKind {
    Triangles,    // indexed triangles (quads are two triangles)
    StencilBegin, // start drawing the clipping mask of the next nested level
    StencilEnd,   // mask done: draw content only where the mask (or outside it, inverted) is set
    StencilPop,   // leave the clipping level, restoring the enclosing one
};

/// One entry of a frame's flat command list. Consecutive triangle commands with the same texture,
/// blend and program state can be merged by the renderer into one draw.
struct RenderCommand {
    RenderCommandKind kind = RenderCommandKind::Triangles;
    TextureHandle texture = 0;
    BlendFunc blend;
    const GLProgramState* programState = nullptr; // null: the built-in program for the kind
    std::uint32_t firstIndex = 0;                 // into RenderFrame::indices
    std::uint32_t indexCount = 0;
    /// Stencil commands: nesting level (1 for the outermost clip), alpha threshold of the mask
    /// (mask pixels with alpha above it count; 1 means every drawn pixel counts) and inversion.
    int stencilLevel = 0;
    float alphaThreshold = 1;
    bool inverted = false;
};

/// Everything one frame draws, built by the scene visit and submitted once. The director keeps one
/// frame and clears it every time, so steady frames do not allocate.
struct RenderFrame {
    std::vector<RenderVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<RenderCommand> commands;
    Mat4 projection; // design units to clip space
    Color4F clearColor{0, 0, 0, 1};
    int viewportWidth = 0; // frame (window) size in pixels
    int viewportHeight = 0;
    /// How many clips enclose the node being visited; a clip nested in another draws one stencil
    /// level deeper, whichever kind of node clips.
    int clipDepth = 0;

    void clear();
    /// Appends a textured quad (corners bottom-left, bottom-right, top-left, top-right).
    void addQuad(const RenderVertex (&corners)[4], TextureHandle texture, BlendFunc blend,
                 const GLProgramState* programState);
    /// Appends triangles whose indices are relative to the given vertices.
    void addTriangles(const RenderVertex* vertices, std::size_t vertexCount,
                      const std::uint32_t* indices, std::size_t indexCount, TextureHandle texture,
                      BlendFunc blend, const GLProgramState* programState);
    void addStencil(RenderCommandKind kind, int level, float alphaThreshold, bool inverted);
};

/// The drawing seam. The desktop shell implements it with OpenGL; NullRenderer is the headless one.
/// All calls come from the main thread.
class Renderer {
  public:
    virtual ~Renderer() = default;

    /// Creates a texture from `width` x `height` RGBA pixels (straight alpha, first row on top).
    /// `pixels` may be null for a texture with a size but no content.
    virtual TextureHandle createTexture(int width, int height, const std::uint8_t* pixels) = 0;
    /// What this renderer does to a picture's pixels before uploading them, as a function that is
    /// safe on any thread (it sees only the pixels), so that pictures decoded on worker threads
    /// are readied there too. Null when nothing is done.
    using PixelPreparation = void (*)(std::uint8_t* rgba, int width, int height);
    virtual PixelPreparation getPixelPreparation() const { return nullptr; }
    /// Creates a texture from pixels the preparation has already been applied to.
    virtual TextureHandle createPreparedTexture(int width, int height, const std::uint8_t* pixels) {
        return createTexture(width, height, pixels);
    }
    virtual void deleteTexture(TextureHandle texture) = 0;
    virtual void submit(const RenderFrame& frame) = 0;
    /// The last submitted frame as RGBA pixels, first row on top; false when unavailable.
    virtual bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
};

} // namespace stage
