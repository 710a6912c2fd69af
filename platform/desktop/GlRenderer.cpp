/*
 * Draws recorded frames with OpenGL 3.3 core and turns RGBA pixels into mipmapped textures.
 * submit() resets the GL state, uploads the frame's vertices and indices at once, then walks its
 * commands in order: stencil commands open, finish and drop clipping masks, and neighbouring
 * triangle commands are joined into one draw call where they share their state. Programs are built
 * at their first use and cached by their source object. Calls that touch GL need the context to be
 * current, and once releaseContext() has run, creating textures, drawing and reading back do
 * nothing.
 */
#include "platform/desktop/GlRenderer.hpp"

#include "platform/stage/Director.hpp"

#include "platform/stage/GLProgramState.hpp"
#include "platform/stage/Log.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace desktop {

using stage::BlendFactor;
using stage::RenderCommand;
using stage::RenderCommandKind;
using stage::RenderFrame;

namespace {

// Each clipping level owns one bit of the stencil value: level 1 has bit 0, level 8 has bit 7.
// submit() therefore clears with the mask 0xFF, and beginStencil() clamps deeper levels to the
// last bit.
constexpr int kMaxStencilLevels = 8;

// The attribute names must stay those that buildProgram() binds to locations 0, 1 and 2. This pair
// also stands in for programs that fail to build.
const char* kBuiltinVertex = R"(#version 330 core
precision highp float;
uniform mat4 u_projection;
in vec2 a_position;
in vec4 a_color;
in vec2 a_texCoord;
out vec4 v_color;
out vec2 v_texCoord;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// Straight alpha in and out; below the threshold a clipping mask leaves no mark.
const char* kBuiltinFragment = R"(#version 330 core
precision highp float;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
in vec4 v_color;
in vec2 v_texCoord;
out vec4 fragColor;
void main() {
    vec4 color = texture(u_texture, v_texCoord) * v_color;
    if (u_alphaThreshold < 1.0 && color.a <= u_alphaThreshold) {
        discard;
    }
    fragColor = color;
}
)";

// Positions are already in clip space, so corners at -1 and 1 cover the viewport without a
// projection.
const char* kClearVertex = R"(#version 330 core
in vec2 a_position;
void main() { gl_Position = vec4(a_position, 0.0, 1.0); }
)";

// The colour never reaches the picture: clearStencilBit() draws with a stencil test that rejects
// each fragment, and only the stencil changes.
const char* kClearFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(0.0); }
)";

GLenum glFactor(BlendFactor factor) {
    switch (factor) {
    case BlendFactor::Zero:
        return GL_ZERO;
    case BlendFactor::One:
        return GL_ONE;
    case BlendFactor::SrcAlpha:
        return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstAlpha:
        return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha:
        return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::SrcColor:
        return GL_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor:
        return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DstColor:
        return GL_DST_COLOR;
    case BlendFactor::OneMinusDstColor:
        return GL_ONE_MINUS_DST_COLOR;
    }
    return GL_ONE;
}

// Returns 0 when the source does not compile, which buildProgram() tests. The log is zeroed and
// its last byte withheld from the driver, so the text stays terminated even when it is cut.
unsigned compileShader(GLenum type, const std::string& source, const std::string& name) {
    unsigned shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {0};
        glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
        STAGE_LOG_INFO("renderer: program %s does not compile: %s", name.c_str(), log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, as an empty text is found at each position.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// How many pixels far colour spreads into the transparent area: a single opaque pixel ends up
// colouring a block of 9 x 9. Transparent pixels further out keep the colour they came with.
constexpr int kBleedRings = 4;

// The next smaller mipmap level: each pixel the mean of the 2 x 2 block above it (the last row
// or column of an odd side is used twice), channel by channel, as the driver's own levels are.
void halveLevel(const std::uint8_t* source, int width, int height, std::vector<std::uint8_t>& out,
                int w, int h) {
    out.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // The clamp keeps a side of 1 in range: for a picture 8 x 1 both rows are row 0, so each
        // result is the mean of two pixels counted twice. `out` must not be the buffer behind
        // `source`, as it is resized and overwritten while the source is read.
        const std::uint8_t* row0 =
            source + static_cast<std::size_t>(std::min(2 * y, height - 1)) * width * 4;
        const std::uint8_t* row1 =
            source + static_cast<std::size_t>(std::min(2 * y + 1, height - 1)) * width * 4;
        std::uint8_t* target = out.data() + static_cast<std::size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, width - 1) * 4;
            const int x1 = std::min(2 * x + 1, width - 1) * 4;
            for (int c = 0; c < 4; ++c) {
                const int sum = row0[x0 + c] + row0[x1 + c] + row1[x0 + c] + row1[x1 + c];
                // Adding 2 rounds to the nearest value: 255, 255, 0 and 0 sum to 510 and give 128.
                // The largest sum, 1020, gives 255, so the cast does not overflow.
                target[x * 4 + c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
}

// Fully transparent pixels take the colour of their coloured neighbours, ring by ring, so
// filtering and mipmaps do not pull dark fringes into the edges of straight-alpha pictures.
// Each ring only looks at the neighbours of the previous one.
void bleedEdges(std::uint8_t* rgba, int width, int height, int rings) {
    const std::size_t count = static_cast<std::size_t>(width) * height;
    std::vector<std::uint8_t> state(count); // 0 empty, 1 coloured, 2 queued for this ring
    for (std::size_t i = 0; i < count; ++i) {
        // The least alpha above 0 counts as coloured; such pixels are a source of colour and are
        // not changed themselves.
        state[i] = rgba[i * 4 + 3] != 0;
    }
    auto forNeighbours = [&](std::size_t i, auto&& visit) {
        const int x = static_cast<int>(i % width);
        const int y = static_cast<int>(i / width);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                const int ny = y + dy;
                if ((dx != 0 || dy != 0) && nx >= 0 && ny >= 0 && nx < width && ny < height) {
                    visit(static_cast<std::size_t>(ny) * width + nx);
                }
            }
        }
    };
    // Pixel indices fit 32 bits: a texture side is at most 32768.
    std::vector<std::uint32_t> ring;
    // The first ring is the empty pixels that touch a coloured one, diagonals included. A wholly
    // transparent or wholly coloured picture yields an empty ring and is left as it is.
    for (std::size_t i = 0; i < count; ++i) {
        if (state[i] != 0) {
            continue;
        }
        bool touches = false;
        forNeighbours(i, [&](std::size_t n) { touches = touches || state[n] == 1; });
        if (touches) {
            state[i] = 2;
            ring.push_back(static_cast<std::uint32_t>(i));
        }
    }
    std::vector<std::uint32_t> next;
    for (int pass = 0; pass < rings && !ring.empty(); ++pass) {
        // Only neighbours in state 1 are averaged. Pixels of the same ring are still in state 2,
        // so the result does not depend on the order in which the ring is walked. Alpha stays 0:
        // only the three colour channels are written.
        for (std::size_t i : ring) {
            int sum[3] = {0, 0, 0};
            int coloured = 0;
            forNeighbours(i, [&](std::size_t n) {
                if (state[n] == 1) {
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += rgba[n * 4 + c];
                    }
                    ++coloured;
                }
            });
            for (int c = 0; c < 3 && coloured > 0; ++c) {
                rgba[i * 4 + c] = static_cast<std::uint8_t>(sum[c] / coloured);
            }
        }
        next.clear();
        // The ring turns coloured only after all its pixels are computed, and before the next ring
        // is gathered. Setting a neighbour to 2 at once keeps it from being queued twice when
        // several pixels of this ring touch it.
        for (std::size_t i : ring) {
            state[i] = 1;
        }
        for (std::size_t i : ring) {
            forNeighbours(i, [&](std::size_t n) {
                if (state[n] == 0) {
                    state[n] = 2;
                    next.push_back(static_cast<std::uint32_t>(n));
                }
            });
        }
        ring.swap(next);
    }
}

} // namespace

std::string GlRenderer::prepareSource(const std::string& source, bool fragment) {
    // Only a source that starts with #version at its very first character is taken as finished.
    // Others are read as older GLSL: macros map attribute, varying and texture2D to their 3.30
    // forms, and gl_FragColor is replaced in the text by an output declared in the preamble.
    if (source.rfind("#version", 0) == 0) {
        return source;
    }
    std::string body = source;
    std::string preamble = "#version 330 core\n";
    if (fragment) {
        preamble += "#define varying in\n#define texture2D texture\nout vec4 stage_FragColor;\n";
        replaceAll(body, "gl_FragColor", "stage_FragColor");
    } else {
        preamble += "#define attribute in\n#define varying out\n";
    }
    return preamble + body;
}

GlRenderer::GlRenderer() {
    hasTextureStorage_ =
        epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glGenBuffers(1, &fullscreenVbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The element buffer binding is stored in the bound vertex array, unlike the GL_ARRAY_BUFFER
    // binding. upload() and drawRun() rely on this and bind only vao_ to reach the indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    const auto stride = static_cast<GLsizei>(sizeof(stage::RenderVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(stage::RenderVertex, position)));
    glEnableVertexAttribArray(1);
    // GL_TRUE scales the colour bytes to 0..1, so 255 arrives in the shader as 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(stage::RenderVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(stage::RenderVertex, texCoord)));
    glBindVertexArray(0);

    // Stands in for a command without a texture: sampling white multiplies the vertex colour by 1,
    // so the same shader draws plain shapes.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture_ = createTexture(1, 1, white);
    builtin_ =
        buildProgram(stage::GLProgram::POSITION_TEXTURE_COLOR, kBuiltinVertex, kBuiltinFragment);
    clearProgram_ = buildProgram("stage_stencil_clear", kClearVertex, kClearFragment);
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &clearVao_);
    glBindVertexArray(clearVao_);
    glBindBuffer(GL_ARRAY_BUFFER, fullscreenVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

GlRenderer::~GlRenderer() {
    releaseContext();
}

// Must run while the context is still current. The flag makes a second call, such as the one from
// the destructor, do nothing, and it turns a later deleteTexture() into a no-op, so textures may
// be given back after the context is gone.
void GlRenderer::releaseContext() {
    if (!contextAlive_) {
        return;
    }
    contextAlive_ = false;
    for (auto& entry : programs_) {
        glDeleteProgram(entry.second.id);
    }
    glDeleteProgram(builtin_.id);
    glDeleteProgram(clearProgram_.id);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &fullscreenVbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteVertexArrays(1, &clearVao_);
}

GlRenderer::Program GlRenderer::buildProgram(const std::string& name, const std::string& vertex,
                                             const std::string& fragment) {
    Program program;
    unsigned vs = compileShader(GL_VERTEX_SHADER, prepareSource(vertex, false), name);
    unsigned fs = compileShader(GL_FRAGMENT_SHADER, prepareSource(fragment, true), name);
    if (vs == 0 || fs == 0) {
        // GL ignores the deletion of shader 0, so this frees whichever of the two did compile.
        glDeleteShader(vs);
        glDeleteShader(fs);
        return program;
    }
    unsigned id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    // Locations take effect only at linking, so they are bound before it. They match the attribute
    // indices set up in the constructor, which lets one vertex array serve all the programs.
    glBindAttribLocation(id, 0, "a_position");
    glBindAttribLocation(id, 1, "a_color");
    glBindAttribLocation(id, 2, "a_texCoord");
    glLinkProgram(id);
    // A shader that is still attached is only marked here and goes away with its program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {0};
        glGetProgramInfoLog(id, sizeof log - 1, nullptr, log);
        STAGE_LOG_INFO("renderer: program %s does not link: %s", name.c_str(), log);
        glDeleteProgram(id);
        return program;
    }
    program.id = id;
    // A uniform the program does not use has the location -1; useProgram() tests for it before
    // setting a value.
    program.projection = glGetUniformLocation(id, "u_projection");
    program.texture = glGetUniformLocation(id, "u_texture");
    program.alphaThreshold = glGetUniformLocation(id, "u_alphaThreshold");
    return program;
}

GlRenderer::Program* GlRenderer::programFor(const stage::GLProgramState* state) {
    if (state == nullptr || state->getGLProgram() == nullptr) {
        return &builtin_;
    }
    stage::GLProgram* source = state->getGLProgram();
    auto found = programs_.find(source);
    if (found == programs_.end()) {
        Program program =
            buildProgram(source->getName(), source->getVertexSource(), source->getFragmentSource());
        // The reference keeps the source object alive as long as its entry, so its address, which
        // is the key of the map, cannot be taken by another program. A failed build is stored too,
        // with id 0, so it is compiled and logged once and not at each draw.
        program.source = stage::RefPtr<stage::GLProgram>(source);
        found = programs_.emplace(source, std::move(program)).first;
    }
    // A program that failed to build draws with the built-in one rather than not at all.
    return found->second.id != 0 ? &found->second : &builtin_;
}

int GlRenderer::uniformLocation(Program& program, const std::string& name) {
    auto found = program.locations.find(name);
    if (found != program.locations.end()) {
        return found->second;
    }
    const int location = glGetUniformLocation(program.id, name.c_str());
    // A missing name is stored as well, as -1, so GL is not asked for it again.
    program.locations.emplace(name, location);
    return location;
}

void GlRenderer::bleedTransparentEdges(std::uint8_t* rgba, int width, int height) {
    // A single pixel has no neighbours to take colour from.
    if (rgba != nullptr && width > 0 && height > 0 && width * height > 1) {
        bleedEdges(rgba, width, height, kBleedRings);
    }
}

stage::TextureHandle GlRenderer::createTexture(int width, int height, const std::uint8_t* pixels) {
    if (width <= 0 || height <= 0 || !contextAlive_) {
        return 0;
    }
    std::vector<std::uint8_t> bled;
    if (pixels != nullptr) {
        // Bleeding writes into the pixels, so it works on a copy and the caller's picture stays
        // unchanged. Pixels that have already been bled can go straight to createPreparedTexture()
        // and save this copy.
        bled.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
        bleedTransparentEdges(bled.data(), width, height);
        pixels = bled.data();
    }
    return createPreparedTexture(width, height, pixels);
}

stage::TextureHandle GlRenderer::createPreparedTexture(int width, int height,
                                                       const std::uint8_t* pixels) {
    if (width <= 0 || height <= 0 || !contextAlive_) {
        return 0;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Without pixels only level 0 is allocated, so the filter must not ask for mipmaps: the
    // texture would be incomplete and could not be sampled properly.
    if (pixels == nullptr) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        uploadWithLevels(pixels, width, height);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

namespace {

// Must agree with the loop in uploadWithLevels(), which halves both sides, rounding down to no
// less than 1, until both are 1. 256 x 64 has 9 levels, from 256 down to 1; a longest side of 5
// has 3 levels: 5, 2 and 1.
int levelCount(int width, int height) {
    int levels = 1;
    for (int side = std::max(width, height); side > 1; side /= 2) {
        ++levels;
    }
    return levels;
}

} // namespace

// Counts only for textures created afterwards, as the reduction is chosen at upload. While either
// side is 0 pictures keep their full size.
void GlRenderer::setLargestFrame(int widthPixels, int heightPixels) {
    largestFrameWidth_ = std::max(widthPixels, 0);
    largestFrameHeight_ = std::max(heightPixels, 0);
}

int GlRenderer::halvingsFor(float texelsPerUnit, float pixelsPerUnit) {
    constexpr int kMostHalvings = 2;
    // Written as negations so that a NaN also ends here with no halving.
    if (!(pixelsPerUnit > 0.0f) || !(texelsPerUnit > 0.0f)) {
        return 0;
    }
    int halvings = 0;
    // 2 << halvings is the divisor after one more halving: 2, then 4. With 4 texels per unit the
    // density tried is 2 and then 1; each, times the magnification allowed, must still reach the
    // pixels per unit, or the loop stops at the halvings it has.
    while (halvings < kMostHalvings &&
           texelsPerUnit / static_cast<float>(2 << halvings) * kLargestMagnification >=
               pixelsPerUnit) {
        ++halvings;
    }
    return halvings;
}

int GlRenderer::currentHalvings() const {
    if (largestFrameWidth_ == 0 || largestFrameHeight_ == 0) {
        return 0;
    }
    const stage::Director* director = stage::Director::getInstance();
    const stage::Size design = director->getDesignResolutionSize();
    const float across = static_cast<float>(largestFrameWidth_) / design.width;
    const float down = static_cast<float>(largestFrameHeight_) / design.height;
    // The larger scale is the careful choice, as it keeps more detail. For a design of 1000 x 500
    // and a frame of 2000 x 1500, across is 2 and down is 3: a fixed width takes 2, a fixed height
    // and the other policies take 3.
    float pixelsPerUnit = std::max(across, down);
    switch (director->getResolutionPolicy()) {
    case stage::ResolutionPolicy::FIXED_HEIGHT:
        pixelsPerUnit = down;
        break;
    case stage::ResolutionPolicy::FIXED_WIDTH:
        pixelsPerUnit = across;
        break;
    default:
        break;
    }
    return halvingsFor(director->getContentScaleFactor(), pixelsPerUnit);
}

// Expects the target texture to be bound already. The stored texture may be smaller than the size
// asked for; drawing does not notice, because texture coordinates are relative to the whole
// picture.
void GlRenderer::uploadWithLevels(const std::uint8_t* pixels, int width, int height) {
    // The first levels a window on this screen can never show are averaged here and not kept.
    std::vector<std::uint8_t> level;
    std::vector<std::uint8_t> next;
    const std::uint8_t* source = pixels;
    // With two halvings a picture of 1024 x 512 is stored with 256 x 128 as its level 0. The loop
    // ends early once both sides are 1.
    for (int skipped = currentHalvings(); skipped > 0 && (width > 1 || height > 1); --skipped) {
        const int w = std::max(1, width / 2);
        const int h = std::max(1, height / 2);
        halveLevel(source, width, height, next, w, h);
        // The two buffers take turns: `next` is written while `source` reads from `level`. After
        // the swap `source` must be set anew, or it would point at the buffer the next round
        // overwrites.
        level.swap(next);
        source = level.data();
        width = w;
        height = h;
    }
    // The whole chain is allocated at once where the context can (else a driver may hold the
    // first level twice while it learns of the others), and the smaller levels are averaged
    // here: a software driver would build them with a drawing pass of its own.
    const bool storage = hasTextureStorage_;
    if (storage) {
        glTexStorage2D(GL_TEXTURE_2D, levelCount(width, height), GL_RGBA8, width, height);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, source);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levelCount(width, height) - 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     source);
    }
    // Runs until the 1 x 1 level is uploaded; a texture that is 1 x 1 at level 0 skips it.
    for (int index = 1; width > 1 || height > 1; ++index) {
        const int w = std::max(1, width / 2);
        const int h = std::max(1, height / 2);
        halveLevel(source, width, height, next, w, h);
        if (storage) {
            glTexSubImage2D(GL_TEXTURE_2D, index, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                            next.data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         next.data());
        }
        level.swap(next);
        source = level.data();
        width = w;
        height = h;
    }
}

void GlRenderer::deleteTexture(stage::TextureHandle texture) {
    // The white texture belongs to the renderer and is needed by each command without a texture,
    // so a request to delete it is ignored.
    if (contextAlive_ && texture != 0 && texture != whiteTexture_) {
        GLuint id = texture;
        glDeleteTextures(1, &id);
    }
}

void GlRenderer::upload(const RenderFrame& frame) {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Handing over the whole buffer anew each frame lets the driver supply fresh storage instead
    // of waiting for draws that still read the old contents.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frame.vertices.size() * sizeof(stage::RenderVertex)),
                 frame.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frame.indices.size() * sizeof(std::uint32_t)),
                 frame.indices.data(), GL_STREAM_DRAW);
}

void GlRenderer::useProgram(Program& program, const RenderFrame& frame,
                            const stage::GLProgramState* state, float alphaThreshold) {
    glUseProgram(program.id);
    if (program.projection >= 0) {
        glUniformMatrix4fv(program.projection, 1, GL_FALSE, frame.projection.m.data());
    }
    if (program.texture >= 0) {
        glUniform1i(program.texture, 0);
    }
    if (program.alphaThreshold >= 0) {
        glUniform1f(program.alphaThreshold, alphaThreshold);
    }
    // The uniforms of a state are meant for its own program, so they are not applied when the
    // built-in one stands in for it.
    if (state == nullptr || &program == &builtin_) {
        return;
    }
    // Uniform values stay in the program between draws. They are sent again only when another
    // state uses the program or the state's version has changed.
    if (program.uploadedFor == state && program.uploadedVersion == state->getVersion()) {
        return;
    }
    for (const stage::Uniform& uniform : state->getUniforms()) {
        const int location = uniformLocation(program, uniform.name);
        if (location < 0) {
            continue;
        }
        if (const float* f = std::get_if<float>(&uniform.value)) {
            glUniform1f(location, *f);
        } else if (const stage::Vec4* v = std::get_if<stage::Vec4>(&uniform.value)) {
            glUniform4f(location, v->x, v->y, v->z, v->w);
        } else if (const stage::Mat4* m = std::get_if<stage::Mat4>(&uniform.value)) {
            glUniformMatrix4fv(location, 1, GL_FALSE, m->m.data());
        }
    }
    program.uploadedFor = state;
    program.uploadedVersion = state->getVersion();
}

// Draws the commands from `first` to `last`, both included, in one call. Texture, blending,
// program and first index are taken from the first, so the caller must pass commands that agree in
// these and whose index ranges follow one another.
void GlRenderer::drawRun(const RenderFrame& frame, std::size_t first, std::size_t last,
                         float alphaThreshold) {
    const RenderCommand& command = frame.commands[first];
    std::uint32_t count = 0;
    for (std::size_t i = first; i <= last; ++i) {
        count += frame.commands[i].indexCount;
    }
    if (count == 0) {
        return;
    }
    Program* program = programFor(command.programState);
    useProgram(*program, frame, command.programState, alphaThreshold);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, command.texture != 0 ? command.texture : whiteTexture_);
    glBlendFunc(glFactor(command.blend.src), glFactor(command.blend.dst));
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(command.firstIndex * sizeof(std::uint32_t)));
    ++lastDrawCalls_;
}

// GL_NEVER fails each fragment, and the failure operation writes 0, through a mask that lets only
// this level's bit change: level 3 clears the value 4 and leaves the outer levels 1 and 2 in
// place. The program and the stencil settings are left changed; beginStencil() sets the latter
// again right afterwards.
void GlRenderer::clearStencilBit(int level) {
    const GLuint bit = 1u << (level - 1);
    glStencilMask(bit);
    glStencilFunc(GL_NEVER, 0, bit);
    glStencilOp(GL_ZERO, GL_KEEP, GL_KEEP);
    glUseProgram(clearProgram_.id);
    glBindBuffer(GL_ARRAY_BUFFER, fullscreenVbo_);
    glBindVertexArray(clearVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(vao_);
}

void GlRenderer::beginStencil(const RenderCommand& command) {
    // The clamp also keeps the shift that makes the bit in range, since a level of 0 would shift
    // by -1.
    const int level = std::clamp(command.stencilLevel, 1, kMaxStencilLevels);
    stencil_.push_back({level, command.inverted});
    glEnable(GL_STENCIL_TEST);
    clearStencilBit(level);
    // The mask writes its bit wherever it draws and leaves the colours alone.
    const GLuint bit = 1u << (level - 1);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilMask(bit);
    // The test fails on purpose, so that GL_REPLACE writes the bit for each fragment that reaches
    // it. Fragments the shader discards at or below the alpha threshold leave no mark.
    glStencilFunc(GL_NEVER, bit, bit);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    drawingMask_ = true;
    maskThreshold_ = command.alphaThreshold;
}

void GlRenderer::applyContentStencil() {
    if (stencil_.empty()) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    // Content must match all open levels at once. With level 1 normal and level 2 inverted the
    // mask is 3 and the reference 1, so a pixel passes where bit 0 is set and bit 1 is clear.
    GLuint reference = 0;
    GLuint mask = 0;
    for (const StencilLevel& entry : stencil_) {
        const GLuint bit = 1u << (entry.level - 1);
        mask |= bit;
        if (!entry.inverted) {
            reference |= bit;
        }
    }
    glEnable(GL_STENCIL_TEST);
    // Content must not write to the stencil, or it would alter the masks it is clipped by.
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(reference), mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GlRenderer::endStencil() {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    drawingMask_ = false;
    // A threshold of 1 switches off the discard in the built-in shader, so faint content is drawn
    // in full.
    maskThreshold_ = 1.0f;
    applyContentStencil();
}

void GlRenderer::popStencil() {
    // A pop that comes while the mask is still being drawn ends the mask first; otherwise colour
    // writes would stay switched off. Removing the innermost level then brings back the clipping
    // of the outer ones, or none.
    if (drawingMask_) {
        endStencil();
    }
    if (!stencil_.empty()) {
        stencil_.pop_back();
    }
    applyContentStencil();
}

void GlRenderer::submit(const RenderFrame& frame) {
    lastDrawCalls_ = 0;
    if (!contextAlive_) {
        return;
    }
    frameWidth_ = frame.viewportWidth;
    frameHeight_ = frame.viewportHeight;
    glViewport(0, 0, frame.viewportWidth, frame.viewportHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    // glClear() obeys the colour and stencil masks, and the previous frame may have left either
    // closed, so both are opened before the clear.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, frame.clearColor.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    stencil_.clear();
    drawingMask_ = false;
    for (auto& entry : programs_) {
        // States are compared by address, and one freed since the last frame may have had its
        // address reused. Forgetting them sends the uniforms afresh at the first use in each
        // frame.
        entry.second.uploadedFor = nullptr;
    }
    if (frame.vertices.empty()) {
        return;
    }
    upload(frame);

    const std::size_t count = frame.commands.size();
    for (std::size_t i = 0; i < count; ++i) {
        const RenderCommand& command = frame.commands[i];
        switch (command.kind) {
        case RenderCommandKind::StencilBegin:
            beginStencil(command);
            continue;
        case RenderCommandKind::StencilEnd:
            endStencil();
            continue;
        case RenderCommandKind::StencilPop:
            popStencil();
            continue;
        case RenderCommandKind::Triangles:
            break;
        }
        // Only direct neighbours are joined, so the painting order is kept. Index ranges 0..5 and
        // 6..17 become one draw of 18 indices; a following command starting at 24 begins a new
        // run. A stencil command ends the run too, so the mask threshold is the same throughout.
        std::size_t last = i;
        while (last + 1 < count) {
            const RenderCommand& next = frame.commands[last + 1];
            const RenderCommand& current = frame.commands[last];
            if (next.kind != RenderCommandKind::Triangles || next.texture != command.texture ||
                !(next.blend == command.blend) || next.programState != command.programState ||
                next.firstIndex != current.firstIndex + current.indexCount) {
                break;
            }
            ++last;
        }
        drawRun(frame, i, last, drawingMask_ ? maskThreshold_ : 1.0f);
        i = last;
    }
    glDisable(GL_STENCIL_TEST);
    glBindVertexArray(0);
}

// Reads the back buffer at the size of the last submitted frame, so it must be called after
// submit() and before the window is swapped, when the buffer's contents become undefined.
bool GlRenderer::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!contextAlive_ || frameWidth_ <= 0 || frameHeight_ <= 0) {
        return false;
    }
    width = frameWidth_;
    height = frameHeight_;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> flipped(row * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    rgba.resize(flipped.size());
    // GL delivers the bottom row first; the copy reverses the rows so that the picture starts at
    // the top.
    for (int y = 0; y < height; ++y) {
        std::memcpy(rgba.data() + static_cast<std::size_t>(y) * row,
                    flipped.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
    }
    // The window is opaque whatever alpha the blending left behind.
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
    // An error flag still set from an earlier GL call makes this false too.
    return glGetError() == GL_NO_ERROR;
}

} // namespace desktop
