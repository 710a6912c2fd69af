#pragma once

#include "platform/stage/BlendFunc.hpp"
#include "platform/stage/Node.hpp"
#include "platform/stage/Renderer.hpp"

#include <vector>

namespace stage {

/// Shapes drawn as coloured triangles in node space: lines of a width, rectangles, polygons, dots.
class DrawNode : public Node {
  public:
    STAGE_CREATE_FUNC(DrawNode)

    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color, float width = 1);
    /// A line of the given half width with square ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color,
                  float width = 1);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    /// A convex polygon, filled, with an optional border of the given width.
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidPoly(const Vec2* vertices, int count, const Color4F& color);
    void drawDot(const Vec2& centre, float radius, const Color4F& color);
    void clear();
    bool isEmpty() const { return indices_.empty(); }
    std::size_t getVertexCount() const { return vertices_.size(); }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void draw(RenderFrame& frame, const AffineTransform& nodeToWorld) override;

  protected:
    DrawNode() = default;

  private:
    void addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color);

    std::vector<RenderVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<RenderVertex> scratch_;
    BlendFunc blend_;
};

} // namespace stage
