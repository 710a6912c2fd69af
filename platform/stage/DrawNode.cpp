/*
 * Collects coloured triangles in local coordinates and submits them on each draw. The shape
 * methods all end in addTriangle(), which appends to shared vertex and index lists; lines become
 * quads and polygons become fans. Shapes pile up until clear(), and draw() transforms and tints a
 * copy, leaving the stored ones unchanged.
 */
#include "platform/stage/DrawNode.hpp"

#include <cmath>
#include <numbers>

namespace stage {

void DrawNode::addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color) {
    // Indices count from the start of the whole list, so the base must be read before the vertices
    // are added.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back({a, color, {}});
    vertices_.push_back({b, color, {}});
    vertices_.push_back({c, color, {}});
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color, float width) {
    drawSegment(from, to, width / 2, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    const Vec2 direction = to - from;
    const float length = direction.length();
    // A zero length has no direction and would divide by zero below, so a line between equal
    // points draws nothing.
    if (length <= 0 || radius <= 0)
        return;
    // Both ends are pushed out by the radius, giving square caps. From (0, 0) to (10, 0) with
    // radius 1, the quad spans x from -1 to 11 and y from -1 to 1.
    const Vec2 along = direction / length * radius;
    const Vec2 normal{-along.y, along.x};
    const Vec2 a = from - along + normal, b = from - along - normal;
    const Vec2 c = to + along + normal, d = to + along - normal;
    const Color4B c4 = color.toColor4B();
    addTriangle(a, b, c, c4);
    addTriangle(c, b, d, c4);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color,
                        float width) {
    const Vec2 p1 = origin, p2{destination.x, origin.y}, p3 = destination,
               p4{origin.x, destination.y};
    // Each edge line is centred on the rectangle's side, so half the width falls outside it; the
    // square caps fill the corners.
    drawLine(p1, p2, color, width);
    drawLine(p2, p3, color, width);
    drawLine(p3, p4, color, width);
    drawLine(p4, p1, color, width);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 corners[4] = {
        origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawSolidPoly(corners, 4, color);
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor) {
    if (!vertices || count < 3)
        return;
    // The fill goes in first so that the border lies on top of it.
    if (fill.a > 0)
        drawSolidPoly(vertices, count, fill);
    if (borderWidth > 0 && borderColor.a > 0)
        for (int i = 0; i < count; ++i)
            drawLine(vertices[i], vertices[(i + 1) % count], borderColor, borderWidth);
}

void DrawNode::drawSolidPoly(const Vec2* vertices, int count, const Color4F& color) {
    if (!vertices || count < 3)
        return;
    const Color4B c4 = color.toColor4B();
    // A fan around the first vertex: four corners give triangles 0-1-2 and 0-2-3. This fills
    // convex outlines exactly; a concave one can be covered outside its edges.
    for (int i = 1; i + 1 < count; ++i)
        addTriangle(vertices[0], vertices[i], vertices[i + 1], c4);
}

void DrawNode::drawDot(const Vec2& centre, float radius, const Color4F& color) {
    // One corner every 15 degrees, which the fan turns into 22 triangles.
    constexpr int segments = 24;
    Vec2 points[segments];
    for (int i = 0; i < segments; ++i) {
        const double angle = 2 * std::numbers::pi * i / segments;
        points[i] = centre + Vec2{float(std::cos(angle)), float(std::sin(angle))} * radius;
    }
    drawSolidPoly(points, segments, color);
}

void DrawNode::clear() {
    vertices_.clear();
    indices_.clear();
}

void DrawNode::draw(RenderFrame& frame, const AffineTransform& nodeToWorld) {
    if (indices_.empty() || getDisplayedOpacity() == 0)
        return;
    // World positions go to a separate buffer because the node may move or change tint before the
    // next draw. It matches vertices_ one to one, so the stored indices fit it as they are.
    scratch_.resize(vertices_.size());
    const Color3B tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.f;
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        const RenderVertex& v = vertices_[i];
        scratch_[i].position = nodeToWorld.apply(v.position);
        scratch_[i].texCoord = v.texCoord;
        // Tinting multiplies and scales back to bytes, rounding down: a channel of 200 under a
        // tint of 128 gives 25600 / 255, so 100. A tint of 255 leaves it unchanged.
        scratch_[i].color = {static_cast<std::uint8_t>(v.color.r * tint.r / 255),
                             static_cast<std::uint8_t>(v.color.g * tint.g / 255),
                             static_cast<std::uint8_t>(v.color.b * tint.b / 255),
                             static_cast<std::uint8_t>(v.color.a * opacity)};
    }
    frame.addTriangles(scratch_.data(), scratch_.size(), indices_.data(), indices_.size(), 0,
                       blend_, getGLProgramState());
}

} // namespace stage
