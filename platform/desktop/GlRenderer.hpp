#pragma once

#include "platform/stage/GLProgram.hpp"
#include "platform/stage/RefPtr.hpp"
#include "platform/stage/Renderer.hpp"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace desktop {

/// The renderer over OpenGL 3.3 core (through libepoxy). Needs a current context on the calling
/// thread for its whole life. Runs of commands with the same texture, blend and program are drawn
/// with one call; clipping uses one stencil bit per nesting level.
class GlRenderer : public stage::Renderer {
  public:
    GlRenderer();
    ~GlRenderer() override;

    /// Copies the pixels and bleeds their edges (below) before uploading them.
    stage::TextureHandle createTexture(int width, int height, const std::uint8_t* pixels) override;
    PixelPreparation getPixelPreparation() const override { return &bleedTransparentEdges; }
    stage::TextureHandle createPreparedTexture(int width, int height,
                                               const std::uint8_t* pixels) override;
    /// Fully transparent pixels take the colour of their coloured neighbours (four rings), so that
    /// filtering and mipmaps pull no dark fringes into straight-alpha pictures. Any thread.
    static void bleedTransparentEdges(std::uint8_t* rgba, int width, int height);
    void deleteTexture(stage::TextureHandle texture) override;
    void submit(const stage::RenderFrame& frame) override;
    /// Reads the frame just drawn (call before the buffers are swapped).
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

    /// Frees every GL object while the context is still current; later calls do nothing (textures
    /// that outlive the window may still be released).
    void releaseContext();

    /// The largest drawable the window can have (the largest display, in pixels). Pictures are
    /// then kept at the detail such a window shows and no finer: each halving that still draws
    /// them at most kLargestMagnification times enlarged holds a quarter of the memory, and a
    /// software driver keeps every texture in the process. Zero sizes keep every picture whole.
    void setLargestFrame(int widthPixels, int heightPixels);
    static constexpr float kLargestMagnification = 1.15f;
    /// Halvings a picture gets before upload: how far `texelsPerUnit` texels per design unit
    /// can shrink while a window of `pixelsPerUnit` pixels per unit still magnifies them at most
    /// kLargestMagnification times (at most two).
    static int halvingsFor(float texelsPerUnit, float pixelsPerUnit);
    /// Draw calls of the last frame, for measurements.
    std::size_t getLastDrawCalls() const { return lastDrawCalls_; }

    /// A shader source as this context compiles it: sources without a version line are written
    /// in the older dialect (attribute/varying/gl_FragColor/texture2D) and get a translation
    /// preamble.
    static std::string prepareSource(const std::string& source, bool fragment);

  private:
    void uploadWithLevels(const std::uint8_t* pixels, int width, int height);
    /// Halvings for pictures drawn now, from the largest frame and the director's sizes.
    int currentHalvings() const;
    struct Program {
        unsigned id = 0;
        int projection = -1;
        int texture = -1;
        int alphaThreshold = -1;
        std::unordered_map<std::string, int> locations;
        stage::RefPtr<stage::GLProgram> source; // keeps the key alive while cached
        unsigned uploadedVersion = ~0u;
        const void* uploadedFor = nullptr;
    };
    struct StencilLevel {
        int level = 0;
        bool inverted = false;
    };

    Program* programFor(const stage::GLProgramState* state);
    Program buildProgram(const std::string& name, const std::string& vertex,
                         const std::string& fragment);
    int uniformLocation(Program& program, const std::string& name);
    void useProgram(Program& program, const stage::RenderFrame& frame,
                    const stage::GLProgramState* state, float alphaThreshold);
    void drawRun(const stage::RenderFrame& frame, std::size_t first, std::size_t last,
                 float alphaThreshold);
    void beginStencil(const stage::RenderCommand& command);
    void endStencil();
    void popStencil();
    void applyContentStencil();
    void clearStencilBit(int level);
    void upload(const stage::RenderFrame& frame);

    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ebo_ = 0;
    unsigned whiteTexture_ = 0;
    unsigned fullscreenVbo_ = 0;
    unsigned clearVao_ = 0;
    Program builtin_;
    Program clearProgram_;
    std::map<const stage::GLProgram*, Program> programs_;
    std::vector<StencilLevel> stencil_;
    bool drawingMask_ = false;
    float maskThreshold_ = 1.0f;
    std::size_t lastDrawCalls_ = 0;
    int largestFrameWidth_ = 0;
    int largestFrameHeight_ = 0;
    bool contextAlive_ = true;
    bool hasTextureStorage_ = false;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    const stage::RenderFrame* frame_ = nullptr;
};

} // namespace desktop
