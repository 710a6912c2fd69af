/*
 * Builds a frame's vertex, index and command lists. Triangles are rebased onto the shared vertex
 * list and joined to the previous command when the drawing state matches. Stencil commands go in
 * as separate entries, which keeps content on either side of a clip change from merging.
 */
#include "platform/stage/Renderer.hpp"

namespace stage {

void RenderFrame::clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
    clipDepth = 0;
}

void RenderFrame::addQuad(const RenderVertex (&corners)[4], TextureHandle texture, BlendFunc blend,
                          const GLProgramState* programState) {
    // The corners come as bottom-left, bottom-right, top-left, top-right, so the two triangles
    // share the diagonal 1-2 and wind the same way.
    static constexpr std::uint32_t quadIndices[6] = {0, 1, 2, 2, 1, 3};
    addTriangles(corners, 4, quadIndices, 6, texture, blend, programState);
}

void RenderFrame::addTriangles(const RenderVertex* newVertices, std::size_t vertexCount,
                               const std::uint32_t* newIndices, std::size_t indexCount,
                               TextureHandle texture, BlendFunc blend,
                               const GLProgramState* programState) {
    if (vertexCount == 0 || indexCount == 0)
        return;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const auto firstIndex = static_cast<std::uint32_t>(indices.size());
    vertices.insert(vertices.end(), newVertices, newVertices + vertexCount);
    // Incoming indices count from the caller's first vertex; with 8 vertices already stored, quad
    // index 3 becomes 11.
    for (std::size_t i = 0; i < indexCount; ++i)
        indices.push_back(base + newIndices[i]);
    if (!commands.empty()) {
        RenderCommand& last = commands.back();
        // Extending is valid only when the last command's indices end exactly where the new ones
        // start, since a command describes one contiguous range.
        if (last.kind == RenderCommandKind::Triangles && last.texture == texture &&
            last.blend == blend && last.programState == programState &&
            last.firstIndex + last.indexCount == firstIndex) {
            last.indexCount += static_cast<std::uint32_t>(indexCount);
            return;
        }
    }
    RenderCommand command;
    command.texture = texture;
    command.blend = blend;
    command.programState = programState;
    command.firstIndex = firstIndex;
    command.indexCount = static_cast<std::uint32_t>(indexCount);
    commands.push_back(command);
}

void RenderFrame::addStencil(RenderCommandKind kind, int level, float alphaThreshold,
                             bool inverted) {
    RenderCommand command;
    command.kind = kind;
    command.stencilLevel = level;
    command.alphaThreshold = alphaThreshold;
    command.inverted = inverted;
    command.firstIndex = static_cast<std::uint32_t>(indices.size());
    commands.push_back(command);
}

} // namespace stage
