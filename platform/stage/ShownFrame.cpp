/*
 * Keeps a copy of a frame and compares a new one against it. remember() stores the frame with one
 * uniform version per command, and looksLike() accepts a new frame only if every stored part
 * matches; with nothing remembered the answer is no.
 */
#include "platform/stage/ShownFrame.hpp"

#include "platform/stage/GLProgramState.hpp"

#include <algorithm>
#include <cstring>

namespace stage {
namespace {

// Padding bytes could make equal vertices differ in memcmp, so the size must be exactly five
// floats.
static_assert(sizeof(RenderVertex) == 5 * sizeof(float), "vertices compare as plain bytes");

bool sameCommand(const RenderCommand& a, const RenderCommand& b) {
    return a.kind == b.kind && a.texture == b.texture && a.blend == b.blend &&
           a.programState == b.programState && a.firstIndex == b.firstIndex &&
           a.indexCount == b.indexCount && a.stencilLevel == b.stencilLevel &&
           a.alphaThreshold == b.alphaThreshold && a.inverted == b.inverted;
}

bool sameColour(const Color4F& a, const Color4F& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

unsigned uniformVersion(const RenderCommand& command) {
    return command.programState ? command.programState->getVersion() : 0;
}

template <class T> bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    // The data() of an empty vector may be null, which memcmp must not be given even for zero
    // bytes.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

} // namespace

bool ShownFrame::looksLike(const RenderFrame& frame) const {
    if (empty_ || frame.viewportWidth != frame_.viewportWidth ||
        frame.viewportHeight != frame_.viewportHeight ||
        !sameColour(frame.clearColor, frame_.clearColor) ||
        frame.projection.m != frame_.projection.m ||
        frame.commands.size() != frame_.commands.size() ||
        !sameBytes(frame.indices, frame_.indices) || !sameBytes(frame.vertices, frame_.vertices))
        return false;
    // The command counts are equal by now, so i is valid in frame_.commands and uniformVersions_
    // too.
    for (std::size_t i = 0; i < frame.commands.size(); ++i)
        if (!sameCommand(frame.commands[i], frame_.commands[i]) ||
            uniformVersion(frame.commands[i]) != uniformVersions_[i])
            return false;
    return true;
}

void ShownFrame::remember(const RenderFrame& frame) {
    frame_.vertices.assign(frame.vertices.begin(), frame.vertices.end());
    frame_.indices.assign(frame.indices.begin(), frame.indices.end());
    frame_.commands.assign(frame.commands.begin(), frame.commands.end());
    frame_.projection = frame.projection;
    frame_.clearColor = frame.clearColor;
    frame_.viewportWidth = frame.viewportWidth;
    frame_.viewportHeight = frame.viewportHeight;
    // The copied commands refer to the same program states as the originals, so the versions are
    // saved as numbers; read from the copy later, they would match whatever had changed.
    uniformVersions_.resize(frame.commands.size());
    std::transform(frame.commands.begin(), frame.commands.end(), uniformVersions_.begin(),
                   uniformVersion);
    empty_ = false;
}

} // namespace stage
